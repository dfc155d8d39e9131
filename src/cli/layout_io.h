#pragma once

// Reading and writing a layout in either of the tool's forms, chosen by the file name: ".json" is
// the JSON form, anything else a ".ckf" layout file.

#include <string>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

struct LoadedLayout {
    bool Ok = false;
    KeyTable table;
    KeyboardSettings settings;
    std::string error;  // one line: what failed, with the line number or JSON path
};

bool IsJsonName(const std::string& path);

LoadedLayout LoadLayout(const std::string& path, const Scale& scale);

// Empty on success, else the reason.
std::string StoreLayout(const std::string& path, const KeyTable& table,
                        const KeyboardSettings& settings);

}  // namespace marlo
