#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/keycode_catalogue.h"
#include "model/user_text.h"

namespace marlo {

inline constexpr std::string_view kKeyCombinationCaption = TrNoop("Key Combination");
inline constexpr std::string_view kChooseModifierMessage =
    TrNoop("Choose at least one modify key!");

// The combination being composed in the Key Combination dialog. Every run starts from Ctrl with
// "a"; the values stay as last composed when the dialog closes, whichever button closed it.
struct KeyCombination {
    uint8_t ComboModifiers = kModCtrl;
    uint8_t ComboKeyCode = 0x04;  // "a"

    bool operator==(const KeyCombination&) const = default;
};

// The modifier check boxes in the dialog's order.
struct ModifierBox {
    std::string_view Caption;
    uint8_t Bit;
};
inline constexpr std::array<ModifierBox, 4> kModifierBoxes = {{
    // Translators: the modifier keys' check boxes, named as keyboards print them.
    {TrNoop("Win"), kModWin},
    {TrNoop("Alt"), kModAlt},
    {TrNoop("Shift"), kModShift},
    {TrNoop("Ctrl"), kModCtrl},
}};

// Outcome of a click on a modifier box, which has already toggled itself.
enum class ModifierClick {
    Applied,  // the bit follows the box
    Refused,  // the box was the only modifier: tick it again and say kChooseModifierMessage
};

// Sets or clears the bit as the box now shows, refusing to clear the last modifier.
ModifierClick ClickModifier(KeyCombination& combo, uint8_t bit, bool nowTicked);

// The main key picked at a position of the combination key list. Positions outside the list
// change nothing and return false.
bool ChooseComboKey(KeyCombination& combo, int position);

// The position in the combination key list of a name typed into the dialog's key field, read as
// the key of a typed combination is read ("f5" is F5, blanks around it ignored); nothing when no
// entry of the list is named so, modifiers included ("Ctrl+F5" names no entry).
std::optional<int> ComboKeyPositionNamed(std::string_view typed);

// A combination pressed on the keyboard: the key becomes the main key, and the modifiers held
// replace the ticked ones. A key pressed without a modifier keeps the ticked ones, since a
// combination always has one.
void PressCombination(KeyCombination& combo, uint8_t heldModifiers, uint8_t code);

// The text of the dialog's combination label, e.g. "Shift+Ctrl+F5".
std::string CombinationLabel(const KeyCombination& combo);

}  // namespace marlo
