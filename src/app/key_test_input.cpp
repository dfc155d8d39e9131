#include "app/key_test_input.h"

#include <algorithm>

#include "model/keycode_catalogue.h"
#include "properties/toolkit_key_codes.h"

namespace marlo {

namespace {

// "Ctrl_L" to "Win_R".
bool IsModifierKey(uint8_t code) {
    return code >= 0xE0 && code <= 0xE7;
}

// The right-hand twin of a left-hand modifier key's code; nothing for other codes.
std::optional<uint8_t> RightHandModifier(uint8_t code) {
    if (code >= 0xE0 && code <= 0xE3)
        return static_cast<uint8_t>(code + 4);
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> TranslatePressedKey(const PressedKey& key) {
    const std::optional<uint8_t> code = KeyCodeOfPressedKey(key.KeyCode, PressedKeySet::AnyKey);
    if (!code)
        return std::nullopt;
    if (IsModifierKey(*code))
        return KeyPress{0, *code};
    uint8_t modify = 0;
    if (key.Ctrl)
        modify |= kModCtrl;
    if (key.Shift)
        modify |= kModShift;
    if (key.Alt)
        modify |= kModAlt;
    if (key.Win)
        modify |= kModWin;
    return KeyPress{modify, *code};
}

bool IsKeyTestToggle(const PressedKey& key) {
    return (key.KeyCode == 'T' || key.KeyCode == 't') && key.Ctrl && !key.Shift && !key.Alt &&
           !key.Win;
}

KeyTestStep TestPressedKey(const KeyTable& table, const PressedKey& key) {
    KeyTestStep step;
    const std::optional<KeyPress> press = TranslatePressedKey(key);
    if (!press)
        return step;
    if (!IsModifierKey(press->Keycode)) {
        step.LitSlots = KeysSending(table, *press);
        step.Log = KeyTestLog(table, step.LitSlots, *press);
        return step;
    }
    // The toolkit does not always tell the hands apart. Each key is named by its own value, so a
    // right-hand key is not logged as the left one.
    std::vector<uint8_t> codes{press->Keycode};
    if (const std::optional<uint8_t> rightHand = RightHandModifier(press->Keycode))
        codes.push_back(*rightHand);
    for (const uint8_t code : codes) {
        const KeyPress side{0, code};
        const std::vector<int> slots = KeysSending(table, side);
        if (!slots.empty())
            step.Log += KeyTestLog(table, slots, side);
        step.LitSlots.insert(step.LitSlots.end(), slots.begin(), slots.end());
    }
    std::sort(step.LitSlots.begin(), step.LitSlots.end());
    return step;
}

}  // namespace marlo
