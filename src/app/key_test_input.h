#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/key_table.h"
#include "model/key_test_mode.h"

namespace marlo {

// A key-down as the window receives it: the toolkit's key code (wxKeyEvent::GetKeyCode) and the
// modifiers held.
struct PressedKey {
    int KeyCode = 0;
    bool Ctrl = false;
    bool Shift = false;
    bool Alt = false;
    bool Win = false;
};

// The key-down as the keyboard's key value: the catalogue's code (a USB HID usage id) of the key
// and the modifier bits held; nothing for a key the catalogue has no code for. Shifted characters
// give their key's code ('!' is "1!"), and the keypad's keys give their keypad codes with Num Lock
// on or off. A modifier key itself comes back as its left-hand code with no modifier bits.
std::optional<KeyPress> TranslatePressedKey(const PressedKey& key);

// Ctrl+T alone: leaves (or enters) the key test mode, so it is never test input.
bool IsKeyTestToggle(const PressedKey& key);

struct KeyTestStep {
    std::vector<int> LitSlots;  // slots to light up, lowest first
    std::string Log;            // lines to append; may be empty
};

// What a key-down does in the key test mode. A modifier key on its own (the start of a
// combination) lights and logs only the keys whose value is that modifier key, left or right hand,
// and logs nothing when there are none; any other key the catalogue names lights its keys and logs
// them or "No key sends ...". Keys without a code do nothing.
KeyTestStep TestPressedKey(const KeyTable& table, const PressedKey& key);

}  // namespace marlo
