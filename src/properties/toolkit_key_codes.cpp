/*
 * Translates a toolkit key code into a key code list code through ranges for letters, function
 * keys and keypad digits, then a table of named keys, then a search of the combination list for
 * digit and punctuation keys. The caller's PressedKeySet decides whether modifier keys and keypad
 * keys under main-block names count.
 */
#include "properties/toolkit_key_codes.h"

#include <wx/defs.h>

#include <string_view>

#include "model/keycode_catalogue.h"

namespace marlo {
namespace {

constexpr uint8_t kCodeA = 0x04;
constexpr uint8_t kCodeF1 = 0x3A;
constexpr uint8_t kCodeKeypad1 = 0x59;
constexpr uint8_t kCodeKeypad0 = 0x62;

// How a named key belongs to the sets.
enum class NamedKind {
    Key,              // a key of its own
    ModifierKey,      // Ctrl, Shift, Alt, Win themselves
    MainBlockKeypad,  // a keypad key under the main block's name
};

struct NamedKeyCode {
    int WxCode;
    uint8_t Code;
    NamedKind Kind = NamedKind::Key;
};

// The toolkit's named keys.
constexpr NamedKeyCode kNamedKeyCodes[] = {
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
    {WXK_NUMPAD_SPACE, 0x2C},
    {WXK_NUMPAD_TAB, 0x2B},
    {WXK_MENU, 0x65},
    {WXK_WINDOWS_MENU, 0x65},
    {WXK_CONTROL, 0xE0, NamedKind::ModifierKey},
    {WXK_SHIFT, 0xE1, NamedKind::ModifierKey},
    {WXK_ALT, 0xE2, NamedKind::ModifierKey},
    {WXK_WINDOWS_LEFT, 0xE3, NamedKind::ModifierKey},
    {WXK_WINDOWS_RIGHT, 0xE7, NamedKind::ModifierKey},
    {WXK_DIVIDE, 0x54, NamedKind::MainBlockKeypad},
    {WXK_MULTIPLY, 0x55, NamedKind::MainBlockKeypad},
    {WXK_SUBTRACT, 0x56, NamedKind::MainBlockKeypad},
    {WXK_ADD, 0x57, NamedKind::MainBlockKeypad},
    {WXK_DECIMAL, 0x63, NamedKind::MainBlockKeypad},
};

// Digits and punctuation: the list names their key by both its characters ("1!", "+=").
std::optional<uint8_t> CodeOfCharacterKey(int wxKeyCode) {
    // Space and below, and DEL and above, are not character keys; space itself is matched in the
    // table first.
    if (wxKeyCode <= ' ' || wxKeyCode >= 0x7F)
        return std::nullopt;
    const char c = static_cast<char>(wxKeyCode);
    for (const KeycodeEntry& entry : ComboKeyTable()) {
        const std::string_view name = entry.Name;
        // Pairs such as "1!" qualify; two-letter names beginning with a capital letter do not.
        const bool characterPair =
            name.size() == 2 && !(name[0] >= 'A' && name[0] <= 'Z') && name[0] != 'K';
        if (characterPair && (name[0] == c || name[1] == c))
            return entry.Code;
    }
    return std::nullopt;
}

}  // namespace

std::optional<uint8_t> KeyCodeOfPressedKey(int wxKeyCode, PressedKeySet keys) {
    // Either case gives the same key: 'C' and 'c' both give 0x04 + 2 = 0x06.
    if (wxKeyCode >= 'A' && wxKeyCode <= 'Z')
        return static_cast<uint8_t>(kCodeA + (wxKeyCode - 'A'));
    if (wxKeyCode >= 'a' && wxKeyCode <= 'z')
        return static_cast<uint8_t>(kCodeA + (wxKeyCode - 'a'));
    // WXK_F5 gives 0x3A + 4 = 0x3E.
    if (wxKeyCode >= WXK_F1 && wxKeyCode <= WXK_F12)
        return static_cast<uint8_t>(kCodeF1 + (wxKeyCode - WXK_F1));
    if (wxKeyCode >= WXK_NUMPAD1 && wxKeyCode <= WXK_NUMPAD9)
        return static_cast<uint8_t>(kCodeKeypad1 + (wxKeyCode - WXK_NUMPAD1));
    // Keypad 0 follows keypad 9 in the code list, so it lies outside the keypad 1-9 run.
    if (wxKeyCode == WXK_NUMPAD0)
        return kCodeKeypad0;
    // The first entry with the toolkit code wins; several toolkit codes, such as WXK_PRINT and
    // WXK_SNAPSHOT, share one list code.
    for (const NamedKeyCode& named : kNamedKeyCodes) {
        if (named.WxCode != wxKeyCode)
            continue;
        // A matching modifier or main-block keypad entry ends the search with nothing: under
        // CombinationMainKey WXK_ADD gives nothing, while under AnyKey it gives 0x57.
        if (keys == PressedKeySet::CombinationMainKey && named.Kind != NamedKind::Key)
            return std::nullopt;
        return named.Code;
    }
    // Codes the table does not name are tried as characters.
    return CodeOfCharacterKey(wxKeyCode);
}

}  // namespace marlo
