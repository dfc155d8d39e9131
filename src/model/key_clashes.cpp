/*
 * Finds used keys that send the same value. SentKeyValue reduces a stored value to what is
 * actually sent: only the four modifier bits are kept, and a plain capital-letter code becomes
 * Shift with the lowercase code. FindKeyClashes groups the used slots whose reduced values are
 * equal, and KeyClashText words one group for the user.
 */
#include "model/key_clashes.h"

#include <array>

#include "model/keycode_catalogue.h"
#include "model/user_text.h"

namespace marlo {
namespace {

constexpr uint8_t kModifierBits = kModCtrl | kModShift | kModAlt | kModWin;
constexpr uint8_t kFirstLetterCode = 0x04;   // "a"
constexpr uint8_t kFirstCapitalCode = 0x94;  // "A"
constexpr uint8_t kLetterCount = 26;

}  // namespace

// A code of 0 sends nothing, whatever its modifier bits say.
std::optional<KeyValue> SentKeyValue(KeyValue value) {
    if (value.Keycode == 0)
        return std::nullopt;
    const uint8_t modify = value.Modify & kModifierBits;
    // Worked case: plain 0x96 ("C") becomes Shift with 0x96 - 0x94 + 0x04 = 0x06 ("c"), so it
    // clashes with a key set to Shift+c. A capital with any modifier set is kept as it is.
    if (modify == 0 && value.Keycode >= kFirstCapitalCode &&
        value.Keycode < kFirstCapitalCode + kLetterCount) {
        return KeyValue{kModShift,
                        static_cast<uint8_t>(value.Keycode - kFirstCapitalCode + kFirstLetterCode)};
    }
    return KeyValue{modify, value.Keycode};
}

std::optional<KeyValue> SentKeyValue(const KeyInfo& key) {
    return SentKeyValue(KeyValueOf(key));
}

std::vector<KeyClash> FindKeyClashes(const KeyTable& table) {
    std::vector<KeyClash> clashes;
    // Marks later slots already put in a group, so that none of them starts a second group for the
    // same value.
    std::array<bool, kSlotCount> counted{};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (counted[static_cast<size_t>(slot)] || IsFreeSlot(table, slot))
            continue;
        const std::optional<KeyValue> sent = SentKeyValue(table[slot]);
        if (!sent)
            continue;
        KeyClash clash{*sent, {slot}};
        for (int other = slot + 1; other < kSlotCount; ++other) {
            if (!IsFreeSlot(table, other) && SentKeyValue(table[other]) == sent) {
                clash.Slots.push_back(other);
                counted[static_cast<size_t>(other)] = true;
            }
        }
        // A value sent by one key alone is no clash.
        if (clash.Slots.size() > 1)
            clashes.push_back(std::move(clash));
    }
    return clashes;
}

std::string KeyClashText(const KeyTable& table, const KeyClash& clash) {
    // A clash has two keys or more: all but the last listed, then the last.
    std::string names;
    const size_t count = clash.Slots.size();
    for (size_t i = 0; i + 1 < count; ++i)
        names += (i > 0 ? ", " : "") + DefaultKeyLabel(table[clash.Slots[i]].Index);
    const std::string last = count > 0 ? DefaultKeyLabel(table[clash.Slots.back()].Index) : "";
    const std::string value = KeyValueText(clash.Sent);
    return count == 2 ? Tr("%1 and %2 both send %3", names, last, value)
                      : Tr("%1 and %2 all send %3", names, last, value);
}

}  // namespace marlo
