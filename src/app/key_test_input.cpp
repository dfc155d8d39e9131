#include "app/key_test_input.h"

#include <wx/defs.h>

#include <algorithm>
#include <utility>

#include "model/keycode_catalogue.h"

namespace marlo {

namespace {

constexpr uint8_t kCodeA = 0x04;
constexpr uint8_t kCodeF1 = 0x3A;
constexpr uint8_t kCodeKeypad1 = 0x59;
constexpr uint8_t kCodeKeypad0 = 0x62;

// Characters of the main block: both the plain and the shifted character name the key.
constexpr std::pair<char, uint8_t> kCharacterCodes[] = {
    {'1', 0x1E},  {'!', 0x1E}, {'2', 0x1F}, {'@', 0x1F}, {'3', 0x20},  {'#', 0x20}, {'4', 0x21},
    {'$', 0x21},  {'5', 0x22}, {'%', 0x22}, {'6', 0x23}, {'^', 0x23},  {'7', 0x24}, {'&', 0x24},
    {'8', 0x25},  {'*', 0x25}, {'9', 0x26}, {'(', 0x26}, {'0', 0x27},  {')', 0x27}, {'-', 0x2D},
    {'_', 0x2D},  {'=', 0x2E}, {'+', 0x2E}, {'[', 0x2F}, {'{', 0x2F},  {']', 0x30}, {'}', 0x30},
    {'\\', 0x31}, {'|', 0x31}, {';', 0x33}, {':', 0x33}, {'\'', 0x34}, {'"', 0x34}, {'`', 0x35},
    {'~', 0x35},  {',', 0x36}, {'<', 0x36}, {'.', 0x37}, {'>', 0x37},  {'/', 0x38}, {'?', 0x38},
};

// The toolkit's named keys.
constexpr std::pair<int, uint8_t> kNamedKeyCodes[] = {
    {WXK_RETURN, 0x28},
    {WXK_ESCAPE, 0x29},
    {WXK_BACK, 0x2A},
    {WXK_TAB, 0x2B},
    {WXK_SPACE, 0x2C},
    {WXK_CAPITAL, 0x39},
    {WXK_NUMLOCK, 0x53},
    {WXK_SCROLL, 0x47},
    {WXK_PRINT, 0x46},
    {WXK_SNAPSHOT, 0x46},
    {WXK_PAUSE, 0x48},
    {WXK_INSERT, 0x49},
    {WXK_HOME, 0x4A},
    {WXK_PAGEUP, 0x4B},
    {WXK_DELETE, 0x4C},
    {WXK_END, 0x4D},
    {WXK_PAGEDOWN, 0x4E},
    {WXK_RIGHT, 0x4F},
    {WXK_LEFT, 0x50},
    {WXK_DOWN, 0x51},
    {WXK_UP, 0x52},
    {WXK_NUMPAD_DIVIDE, 0x54},
    {WXK_NUMPAD_MULTIPLY, 0x55},
    {WXK_NUMPAD_SUBTRACT, 0x56},
    {WXK_NUMPAD_ADD, 0x57},
    {WXK_NUMPAD_ENTER, 0x58},
    // The keypad with Num Lock off: the same keys, so the same codes.
    {WXK_NUMPAD_END, 0x59},
    {WXK_NUMPAD_DOWN, 0x5A},
    {WXK_NUMPAD_PAGEDOWN, 0x5B},
    {WXK_NUMPAD_LEFT, 0x5C},
    {WXK_NUMPAD_BEGIN, 0x5D},
    {WXK_NUMPAD_RIGHT, 0x5E},
    {WXK_NUMPAD_HOME, 0x5F},
    {WXK_NUMPAD_UP, 0x60},
    {WXK_NUMPAD_PAGEUP, 0x61},
    {WXK_NUMPAD_INSERT, 0x62},
    {WXK_NUMPAD_DELETE, 0x63},
    {WXK_NUMPAD_DECIMAL, 0x63},
    {WXK_NUMPAD_SEPARATOR, 0x63},
    {WXK_MENU, 0x65},
    {WXK_WINDOWS_MENU, 0x65},
    {WXK_CONTROL, 0xE0},
    {WXK_SHIFT, 0xE1},
    {WXK_ALT, 0xE2},
    {WXK_WINDOWS_LEFT, 0xE3},
    {WXK_WINDOWS_RIGHT, 0xE7},
    // Keypad keys some toolkits report under their main-block names.
    {WXK_DIVIDE, 0x54},
    {WXK_MULTIPLY, 0x55},
    {WXK_SUBTRACT, 0x56},
    {WXK_ADD, 0x57},
    {WXK_DECIMAL, 0x63},
    {WXK_NUMPAD_SPACE, 0x2C},
    {WXK_NUMPAD_TAB, 0x2B},
};

std::optional<uint8_t> CodeOfKey(int keyCode) {
    if (keyCode >= 'A' && keyCode <= 'Z')
        return static_cast<uint8_t>(kCodeA + (keyCode - 'A'));
    if (keyCode >= 'a' && keyCode <= 'z')
        return static_cast<uint8_t>(kCodeA + (keyCode - 'a'));
    if (keyCode >= WXK_F1 && keyCode <= WXK_F12)
        return static_cast<uint8_t>(kCodeF1 + (keyCode - WXK_F1));
    if (keyCode >= WXK_NUMPAD1 && keyCode <= WXK_NUMPAD9)
        return static_cast<uint8_t>(kCodeKeypad1 + (keyCode - WXK_NUMPAD1));
    if (keyCode == WXK_NUMPAD0)
        return kCodeKeypad0;
    for (const auto& [character, code] : kCharacterCodes) {
        if (keyCode == static_cast<unsigned char>(character))
            return code;
    }
    for (const auto& [named, code] : kNamedKeyCodes) {
        if (keyCode == named)
            return code;
    }
    return std::nullopt;
}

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
    const std::optional<uint8_t> code = CodeOfKey(key.KeyCode);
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
