/*
 * Tests for the keyboard shortcuts of the layout window. DecideKeyCommand turns a keystroke,
 * together with whether Alt is down, a key is selected and a focus window has focus, into an
 * action and a Consumed flag. MoveSelectedKey then nudges the selected key one millimetre, keeping
 * it on the 181 by 69 surface and leaving its size alone. DeleteSelectedKey frees the selected
 * slot and clears the selection, so a second delete does nothing.
 */
#include "editing/key_commands.h"

#include <gtest/gtest.h>

#include "model/geometry.h"

namespace marlo {
namespace {

// One row of the decision table: the inputs, the expected action, and whether the key is consumed
// or passed on to the window.
struct DecisionCase {
    const char* name;
    KeyStroke key;
    bool altDown;
    bool keySelected;
    bool focusWindowHasFocus;
    KeyAction action;
    bool consumed;
    MoveDirection direction = MoveDirection::Up;  // checked for moves only
};

TEST(KeyCommands, DecisionTable) {
    using enum KeyStroke;
    using enum KeyAction;
    // Rules in this table: Escape is consumed unless Alt is down. Arrows act, and are consumed,
    // only with a selection and focus. Delete acts under the same conditions but is never
    // consumed. With Alt down, every key is left for the menu.
    const DecisionCase cases[] = {
        {"escape always consumed", Escape, false, false, false, None, true},
        {"escape with a selection", Escape, false, true, true, None, true},
        {"up moves up", Up, false, true, true, MoveSelectedKey, true, MoveDirection::Up},
        {"down moves down", Down, false, true, true, MoveSelectedKey, true, MoveDirection::Down},
        {"left moves left", Left, false, true, true, MoveSelectedKey, true, MoveDirection::Left},
        {"right moves right", Right, false, true, true, MoveSelectedKey, true,
         MoveDirection::Right},
        {"arrow without selection", Up, false, false, true, None, false},
        {"arrow outside focus windows", Down, false, true, false, None, false},
        {"delete deletes and passes on", Delete, false, true, true, DeleteSelectedKey, false},
        {"delete without selection", Delete, false, false, true, None, false},
        {"delete outside focus windows", Delete, false, true, false, None, false},
        {"other keys pass", Other, false, true, true, None, false},
        {"alt arrow is the menu's", Left, true, true, true, None, false},
        {"alt delete is the menu's", Delete, true, true, true, None, false},
        {"alt escape passes", Escape, true, false, false, None, false},
    };
    for (const DecisionCase& c : cases) {
        const KeyCommand command =
            DecideKeyCommand(c.key, {c.altDown, c.keySelected, c.focusWindowHasFocus});
        EXPECT_EQ(command.Action, c.action) << c.name;
        EXPECT_EQ(command.Consumed, c.consumed) << c.name;
        // Direction means something only for a move, so other rows leave it at its default and it
        // is not checked.
        if (c.action == KeyAction::MoveSelectedKey) {
            EXPECT_EQ(command.Direction, c.direction) << c.name;
        }
    }
}

struct MoveCase {
    const char* name;
    int32_t x, y, width, height;
    MoveDirection direction;
    int32_t expectedX, expectedY;
};

class MoveSelectedKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyTable(table, scale);
        table.Selection = KeySelection::Only(7);
    }
    KeyTable table;
    Scale scale;
};

TEST_F(MoveSelectedKeyTest, StaysOnTheSurface) {
    // Each move steps by one millimetre and stops at an edge. A key at 175 that is 20 wide already
    // reaches past 181, so it cannot go right but may still go left to 174. A width of INT32_MAX
    // must not overflow the edge test, and the key stays put. A height of INT32_MIN still lets the
    // key move down from 5 to 6.
    const MoveCase cases[] = {
        {"up at the top edge", 10, 0, 4, 4, MoveDirection::Up, 10, 0},
        {"up", 10, 5, 4, 4, MoveDirection::Up, 10, 4},
        {"down at the bottom edge", 10, 60, 4, 9, MoveDirection::Down, 10, 60},
        {"down", 10, 59, 4, 9, MoveDirection::Down, 10, 60},
        {"left at the left edge", 0, 5, 4, 4, MoveDirection::Left, 0, 5},
        {"left", 1, 5, 4, 4, MoveDirection::Left, 0, 5},
        {"right at the right edge", 170, 5, 11, 4, MoveDirection::Right, 170, 5},
        {"right", 169, 5, 11, 4, MoveDirection::Right, 170, 5},
        {"beyond the surface: no further right", 175, 5, 20, 4, MoveDirection::Right, 175, 5},
        {"beyond the surface: back left", 175, 5, 20, 4, MoveDirection::Left, 174, 5},
        {"huge width from a file", 5, 5, INT32_MAX, 4, MoveDirection::Right, 5, 5},
        {"negative height from a file", 5, 5, 4, INT32_MIN, MoveDirection::Down, 5, 6},
    };
    for (const MoveCase& c : cases) {
        SetKeyRect(table[7], scale, c.x, c.y, c.width, c.height);
        MoveSelectedKey(table, scale, c.direction);
        EXPECT_EQ(table[7].X, c.expectedX) << c.name;
        EXPECT_EQ(table[7].Y, c.expectedY) << c.name;
        // A move changes only the position, never the size read from the file.
        EXPECT_EQ(table[7].Width, c.width) << c.name;
        EXPECT_EQ(table[7].Height, c.height) << c.name;
    }
}

// Comparing the whole key with one built by SetKeyRect at the new position shows that the derived
// rectangles were recomputed along with X.
TEST_F(MoveSelectedKeyTest, RecomputesThePixelRectangles) {
    SetKeyRect(table[7], scale, 10, 10, 5, 5);
    MoveSelectedKey(table, scale, MoveDirection::Right);
    KeyInfo expected = table[7];
    SetKeyRect(expected, scale, 11, 10, 5, 5);
    EXPECT_EQ(table[7], expected);
}

TEST_F(MoveSelectedKeyTest, NoSelectionChangesNothing) {
    SetKeyRect(table[7], scale, 10, 10, 5, 5);
    // None of these selections refers to slot 7, so its key must not move and the table must
    // compare equal.
    for (int32_t selected : {-1, 60, 1000}) {
        table.Selection = KeySelection::Only(selected);
        const KeyTable before = table;
        MoveSelectedKey(table, scale, MoveDirection::Left);
        EXPECT_EQ(table, before) << selected;
    }
}

TEST(DeleteSelectedKey, FreesTheSlotAndClearsTheSelection) {
    const Scale scale;
    KeyTable table;
    ResetKeyTable(table, scale);
    SetKeyRect(table[3], scale, 10, 10, 8, 8);
    table[3].Label = "Enter";
    table[3].BeepPitch = 9;
    table.Selection = KeySelection::Only(3);

    DeleteSelectedKey(table, scale);
    EXPECT_EQ(table.Selection.Primary(), -1);
    EXPECT_TRUE(IsFreeSlot(table, 3));
    // The freed slot gets back its default one-based label, Key4 for slot 3.
    EXPECT_EQ(table[3].Label, "Key4");
    EXPECT_EQ(table[3].BeepPitch, 9);  // the beep stays with the slot

    // A second Delete finds no selection and does nothing more.
    const KeyTable afterFirst = table;
    DeleteSelectedKey(table, scale);
    EXPECT_EQ(table, afterFirst);
}

}  // namespace
}  // namespace marlo
