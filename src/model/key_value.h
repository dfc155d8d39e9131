#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/key_info.h"

namespace marlo {

// What a key sends: modifier bits (0x01 Ctrl, 0x02 Shift, 0x04 Alt, 0x08 Win) and a key code.
// Code 0 with no modifier is no key value at all.
struct KeyValue {
    uint8_t Modify = 0;
    uint8_t Keycode = 0;

    bool operator==(const KeyValue&) const = default;
};

// The name a key value is shown with, as the key grid shows it: a catalogue name for a plain key
// ("F5"), the combination text otherwise ("Shift+Ctrl+F1"), empty for no key value.
std::string KeyValueText(KeyValue value);

struct KeyValueParse {
    std::optional<KeyValue> Value;  // nothing: refused, for Reason
    std::string Reason;             // one line, e.g. no key is named "F13"
};

// The one reading of a key value typed as text. An empty text is no key value; a plain key is a
// catalogue name ("F5", "A", "Ctrl_L"); a combination is one or more of Ctrl, Shift, Alt and Win
// (any order and case, each followed by "+") and a name of the combination key list
// ("Ctrl+Shift+F1", "alt+ctrl+(Enter)"). A key name is taken as written, or, when no name is
// written so, in any case when that fits exactly one name ("f5" is F5; "A" stays the capital).
// Blanks around the text and around each "+" after a modifier are ignored. "shortcut key" names
// no value: it stands for asking for a combination.
KeyValueParse ParseKeyValueText(std::string_view text);

KeyValue KeyValueOf(const KeyInfo& key);

// Stores the value and its name (KeyValueText) in the key.
void SetKeyValue(KeyInfo& key, KeyValue value);

}  // namespace marlo
