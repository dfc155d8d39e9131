#include "properties/key_combination.h"

#include "model/key_value.h"

namespace marlo {

ModifierClick ClickModifier(KeyCombination& combo, uint8_t bit, bool nowTicked) {
    if (nowTicked) {
        combo.ComboModifiers |= bit;
        return ModifierClick::Applied;
    }
    if (combo.ComboModifiers == bit)
        return ModifierClick::Refused;
    combo.ComboModifiers &= static_cast<uint8_t>(~bit);
    return ModifierClick::Applied;
}

bool ChooseComboKey(KeyCombination& combo, int position) {
    const auto table = ComboKeyTable();
    if (position < 0 || static_cast<size_t>(position) >= table.size())
        return false;
    combo.ComboKeyCode = table[static_cast<size_t>(position)].Code;
    return true;
}

std::optional<int> ComboKeyPositionNamed(std::string_view typed) {
    // The key of a combination is read by the one rule for typed key values, with Ctrl standing
    // for whatever the boxes hold. A text that is a combination itself names no entry.
    const KeyValueParse alone = ParseKeyValueText(typed);
    if (alone.Value && alone.Value->Modify != 0)
        return std::nullopt;
    const KeyValueParse parsed = ParseKeyValueText("Ctrl+" + std::string(typed));
    if (!parsed.Value)
        return std::nullopt;
    const auto table = ComboKeyTable();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].Code == parsed.Value->Keycode)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

void PressCombination(KeyCombination& combo, uint8_t heldModifiers, uint8_t code) {
    combo.ComboKeyCode = code;
    if (heldModifiers != 0)
        combo.ComboModifiers = heldModifiers;
}

std::string CombinationLabel(const KeyCombination& combo) {
    return CombinationText(combo.ComboModifiers, combo.ComboKeyCode);
}

}  // namespace marlo
