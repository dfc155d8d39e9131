/*
 * Serves key test mode by matching a pressed key value against every used slot. KeysSending
 * returns the matching slots, and KeyTestLog turns them into log lines named by each key's Index.
 */
#include "model/key_test_mode.h"

#include "model/keycode_catalogue.h"
#include "model/user_text.h"

namespace marlo {

namespace {

constexpr uint8_t kModifierBits = kModCtrl | kModShift | kModAlt | kModWin;
constexpr uint8_t kFirstLetterCode = 0x04;   // "a"
constexpr uint8_t kFirstCapitalCode = 0x94;  // "A"
constexpr uint8_t kLetterCount = 26;

bool IsCapitalCode(uint8_t code) {
    return code >= kFirstCapitalCode && code < kFirstCapitalCode + kLetterCount;
}

bool Sends(const KeyInfo& key, KeyPress press) {
    if (key.Keycode == 0)
        return false;
    // Only the key's modifier bits are masked. The press must carry exactly those bits, so a press
    // with any other bit set matches no key.
    const uint8_t modify = key.Modify & kModifierBits;
    if (modify == press.Modify && key.Keycode == press.Keycode)
        return true;
    // Worked case: a plain key with code 0x94 ("A") also answers to Shift with 0x94 - 0x94 + 0x04
    // = 0x04 ("a").
    return modify == 0 && IsCapitalCode(key.Keycode) && press.Modify == kModShift &&
           press.Keycode == key.Keycode - kFirstCapitalCode + kFirstLetterCode;
}

}  // namespace

std::vector<int> KeysSending(const KeyTable& table, KeyPress press) {
    std::vector<int> slots;
    if (press.Keycode == 0)
        return slots;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!IsFreeSlot(table, slot) && Sends(table[slot], press))
            slots.push_back(slot);
    }
    return slots;
}

std::string KeyPressText(KeyPress press) {
    const uint8_t modify = press.Modify & kModifierBits;
    return modify == 0 ? CatalogueName(press.Keycode) : CombinationText(modify, press.Keycode);
}

std::string KeyTestModeLog(bool on) {
    return on ? TrLine("Key test mode on") : TrLine("Key test mode off");
}

std::string KeyTestLog(const KeyTable& table, const std::vector<int>& slots, KeyPress press) {
    const std::string text = KeyPressText(press);
    if (slots.empty())
        return TrLine("No key sends %1", text);
    std::string lines;
    for (const int slot : slots)
        lines += DefaultKeyLabel(table[slot].Index) + " (" + text + ")\r\n";
    return lines;
}

}  // namespace marlo
