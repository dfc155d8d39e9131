/*
 * Checks the model behind the shortcut-combination editor. A KeyCombination starts as Ctrl with
 * key code 0x04. ClickModifier ticks or unticks modifier bits and refuses to leave none ticked.
 * ChooseComboKey picks the key by its position in a list of 106 entries, and CombinationLabel
 * renders the result. ComboKeyPositionNamed maps typed names to list positions, and
 * PressCombination records a pressed key with the modifiers held.
 */
#include <gtest/gtest.h>

#include "combo_position.h"
#include "properties/key_combination.h"

namespace marlo {
namespace {

using test::ComboPosition;

TEST(KeyCombination, StartsAsCtrlWithA) {
    const KeyCombination combo;
    EXPECT_EQ(combo.ComboModifiers, kModCtrl);
    EXPECT_EQ(combo.ComboKeyCode, 0x04);
    EXPECT_EQ(CombinationLabel(combo), "Ctrl+a");
}

TEST(KeyCombination, UntickingTheOnlyModifierIsRefused) {
    KeyCombination combo;
    EXPECT_EQ(ClickModifier(combo, kModCtrl, false), ModifierClick::Refused);
    EXPECT_EQ(combo.ComboModifiers, kModCtrl);
    EXPECT_EQ(CombinationLabel(combo), "Ctrl+a");
}

TEST(KeyCombination, WinThenUntickCtrlLeavesWinAloneAndRefusesItsRemoval) {
    KeyCombination combo;
    // Ticking Win first lets Ctrl be unticked, because one modifier still stays; once Win is
    // alone, unticking it is refused and the bits stay as they were.
    EXPECT_EQ(ClickModifier(combo, kModWin, true), ModifierClick::Applied);
    EXPECT_EQ(ClickModifier(combo, kModCtrl, false), ModifierClick::Applied);
    EXPECT_EQ(combo.ComboModifiers, kModWin);
    EXPECT_EQ(CombinationLabel(combo), "Win+a");
    EXPECT_EQ(ClickModifier(combo, kModWin, false), ModifierClick::Refused);
    EXPECT_EQ(combo.ComboModifiers, kModWin);
}

TEST(KeyCombination, AllFourModifiersWithF12) {
    KeyCombination combo;
    for (const ModifierBox& box : kModifierBoxes)
        ClickModifier(combo, box.Bit, true);
    ASSERT_TRUE(ChooseComboKey(combo, ComboPosition("F12")));
    // The four ticked bits make 0x0F; the label puts Win first and Ctrl last before the key name.
    EXPECT_EQ(combo.ComboModifiers, 0x0F);
    EXPECT_EQ(combo.ComboKeyCode, 0x45);
    EXPECT_EQ(CombinationLabel(combo), "Win+Alt+Shift+Ctrl+F12");
}

TEST(KeyCombination, ChoosingKeysByListPosition) {
    KeyCombination combo;
    ASSERT_TRUE(ChooseComboKey(combo, ComboPosition("(Enter)")));
    EXPECT_EQ(CombinationLabel(combo), "Ctrl+(Enter)");

    // Positions outside the 106 entries leave the key alone.
    for (int position : {-1, 106, 1000}) {
        EXPECT_FALSE(ChooseComboKey(combo, position)) << position;
        EXPECT_EQ(CombinationLabel(combo), "Ctrl+(Enter)");
    }
    // Position 0 is the first list entry, whose code 0x04 is also the starting key, shown as "a".
    EXPECT_TRUE(ChooseComboKey(combo, 0));
    EXPECT_EQ(combo.ComboKeyCode, 0x04);
}

// A name typed into the key field names an entry of the list or nothing; the typed case need not
// match where only one entry fits, and modifiers or catalogue-only names are not entries.
TEST(KeyCombination, TypedNamesOfTheList) {
    const struct {
        std::string_view Typed;
        std::string_view Entry;  // empty: names no entry
    } cases[] = {
        {"F5", "F5"},
        {"f5", "F5"},
        {" F12 ", "F12"},
        {"(Enter)", "(Enter)"},
        {"a", "a"},
        {"A", "a"},
        {"+=", "+="},
        {"7&", "7&"},
        {"kr(k151)", "KR(K151)"},
        {"F13", ""},
        {"F", "f"},
        {"", ""},
        {"Ctrl+F5", ""},
        {"Shift_L", ""},
        {"shortcut key", ""},
    };
    for (const auto& c : cases) {
        const std::optional<int> position = ComboKeyPositionNamed(c.Typed);
        // An empty Entry means the lookup must give nothing; otherwise it must give the same
        // position the helper finds for the exact entry name, so "f5", " F12 " and "kr(k151)" test
        // case and surrounding blanks.
        if (c.Entry.empty())
            EXPECT_FALSE(position) << c.Typed;
        else
            EXPECT_EQ(position, ComboPosition(c.Entry)) << c.Typed;
    }
}

TEST(KeyCombination, APressedKeyTakesTheHeldModifiersOrKeepsTheTickedOnes) {
    KeyCombination combo;
    // Held Ctrl|Shift replace the ticked Ctrl; with nothing held (0) the previous Shift+Ctrl stays
    // and only the key changes; a held Alt alone then replaces both.
    PressCombination(combo, kModCtrl | kModShift, 0x3A);
    EXPECT_EQ(CombinationLabel(combo), "Shift+Ctrl+F1");
    PressCombination(combo, 0, 0x3E);
    EXPECT_EQ(CombinationLabel(combo), "Shift+Ctrl+F5");
    PressCombination(combo, kModAlt, 0x62);
    EXPECT_EQ(CombinationLabel(combo), "Alt+(0)");
}

}  // namespace
}  // namespace marlo
