#include "properties/key_combination.h"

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

std::string CombinationLabel(const KeyCombination& combo) {
    return CombinationText(combo.ComboModifiers, combo.ComboKeyCode);
}

}  // namespace marlo
