#pragma once

#include <optional>
#include <string>

#include "model/key_table.h"
#include "model/keyboard_settings.h"

namespace marlo {

// The whole layout as the bytes of a ".ckf" file: "[Setting2]", the five settings, "[Key]" and 26
// lines for each of the 60 slots, every line ended by CR LF. Texts are UTF-8 in memory; when all of
// them lie within U+0000..U+00FF the file is one byte per character, otherwise it is UTF-8 behind a
// byte-order mark so that nothing is lost.
std::string WriteLayout(const KeyTable& table, const KeyboardSettings& settings);

// Why the layout cannot be written so that it opens again as it is (a text with a line break, which
// would shift every following line; bytes that are not UTF-8; an empty alignment or face name,
// which the reader refuses), or nothing when it can.
std::optional<std::string> FindUnstorableText(const KeyTable& table,
                                              const KeyboardSettings& settings);

}  // namespace marlo
