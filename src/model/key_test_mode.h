#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/key_table.h"

namespace marlo {

// A key value as the keyboard sends it: modifier bits (0x01 Ctrl, 0x02 Shift, 0x04 Alt, 0x08 Win)
// and the one-byte key code of the catalogue.
struct KeyPress {
    uint8_t Modify = 0;
    uint8_t Keycode = 0;
    bool operator==(const KeyPress&) const = default;
};

// The used slots, lowest first, whose key value the press is. A plain key with one of the
// keyboard's capital-letter codes ("A" to "Z") is typed as Shift and the letter, so it answers to
// that press too. Keys with no key value (code 0) answer to nothing.
std::vector<int> KeysSending(const KeyTable& table, KeyPress press);

// The press as the key grid names a key value: "F1", "Ctrl+F1", "Win+Alt+Shift+Ctrl+a".
std::string KeyPressText(KeyPress press);

// The log line for switching key test mode on or off.
std::string KeyTestModeLog(bool on);

// The log lines for a press: "Key3 (Ctrl+F1)\r\n" for each matching slot (by the key's Index),
// or "No key sends Ctrl+F1\r\n" when none matches.
std::string KeyTestLog(const KeyTable& table, const std::vector<int>& slots, KeyPress press);

}  // namespace marlo
