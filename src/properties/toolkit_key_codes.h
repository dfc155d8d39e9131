#pragma once

#include <cstdint>
#include <optional>

namespace marlo {

// Which keys pressed on the keyboard a caller takes.
enum class PressedKeySet {
    // Every key the key code list names: the key test mode hears modifier keys too, and the keypad
    // keys some toolkits report under their main-block names.
    AnyKey,
    // The main key of a combination, as the Key Combination dialog lists them: no modifier keys,
    // and only the keypad's own key codes.
    CombinationMainKey,
};

// The key code list's code (a USB HID usage id) of a key pressed, given as the toolkit's key code
// (wxKeyEvent::GetKeyCode): letters, digits and punctuation by their key ('!' is "1!"), F1-F12,
// the editing and arrow keys, the keypad with Num Lock on or off. Nothing for a key the set does
// not hold. The one table both the key test mode and the Key Combination dialog read.
std::optional<uint8_t> KeyCodeOfPressedKey(int wxKeyCode, PressedKeySet keys);

}  // namespace marlo
