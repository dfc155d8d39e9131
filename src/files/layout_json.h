#pragma once

// Layouts as JSON (`marlo show --json`, `marlo convert`, and a key on the clipboard):
//   {"settings": {...five settings...}, "keys": [ {"slot": 0, ...every stored KeyInfo field...,
//    "Used": bool}, ... all 60 slots ... ]}
// Field names are the model's; colours are the 0x00BBGGRR value as a number; texts UTF-8.
// Reading checks types and ranges and names the first problem by its path ("keys[3].Width: expected
// an integer"). A field left out keeps its reset value; unknown fields are refused, so typos show.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

std::string LayoutToJson(const KeyTable& table, const KeyboardSettings& settings);

struct JsonLayoutResult {
    bool Ok = false;
    KeyTable table;
    KeyboardSettings settings;
    std::string error;  // path and reason of the first problem
};

// Parses a layout; slots the text does not mention are reset, settings it leaves out keep their
// start-up values.
JsonLayoutResult LayoutFromJson(std::string_view text, const Scale& scale);

// One key in the form of an element of "keys" (slot, fields, "Used"), on one line.
std::string KeyToJsonText(int slot, const KeyInfo& key);

// Reads exactly one such key object, checked as LayoutFromJson checks an element of "keys"; nothing
// for any other text. The key comes back unselected, its rectangle computed at the scale.
std::optional<KeyInfo> KeyFromJsonText(std::string_view text, const Scale& scale);

// Reads a JSON array of such key objects, each slot at most once, in the array's order; nothing
// for any other text, an empty array included.
std::optional<std::vector<KeyInfo>> KeyListFromJsonText(std::string_view text, const Scale& scale);

}  // namespace marlo
