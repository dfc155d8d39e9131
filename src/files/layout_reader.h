#pragma once

#include <string>
#include <string_view>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

struct LayoutReadResult {
    bool Ok = false;
    // Valid only when Ok. The table has no selection and no selection mark.
    KeyTable table;
    KeyboardSettings settings;
    int errorLine = 0;   // 1-based line that made the read fail; 0 when no single line did
    std::string Reason;  // short, for the command line, e.g. "the line has no value after \"=\""
};

// Parses the bytes of a ".ckf" file (current "[Setting2]" or older "[Setting]" form; UTF-8 when it
// starts with a byte-order mark, ISO 8859-1 otherwise) into a layout of its own, so a failure
// changes nothing of the caller's. Settings the file leaves out keep the values of
// currentSettings; keys start from the reset table, and a file that ends early leaves the rest at
// those values.
LayoutReadResult ReadLayout(std::string_view bytes, const Scale& scale,
                            const KeyboardSettings& currentSettings);

}  // namespace marlo
