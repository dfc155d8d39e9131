#pragma once

#include <string>
#include <vector>

#include "model/key_table.h"
#include "model/keyboard_settings.h"

namespace marlo {

// One line per differing value of two layouts, old -> new: the settings first, then each key by
// slot ("Key3" is slot 2) and field: "Key3 X: 10 -> 12", "Key5 Label: \"Tea\" -> \"Coffee\"",
// "Key2 Font lfHeight: -32 -> -20". Texts are quoted, colours shown as 6 hex digits.
std::vector<std::string> LayoutDifferences(const KeyTable& a, const KeyboardSettings& as,
                                           const KeyTable& b, const KeyboardSettings& bs);

}  // namespace marlo
