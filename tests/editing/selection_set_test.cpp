/*
 * Tests how the key selection is built and moved: a modifier click toggles one key, a rubber band
 * takes every key it touches, select-all takes every key, and Tab steps through the keys. Keys are
 * placed in millimetres through TableOf at kUnit, and PxX/PxY turn millimetres into client pixels
 * for the band. Selection order lists the primary key last. Reading order runs row by row, left to
 * right, and slot 7 counts in the top row though it sits a millimetre lower. Tab is tested both
 * through RunKeyCommand and through DecideKeyCommand, which decides when Tab is taken at all.
 */
#include "editing/selection_set.h"

#include <gtest/gtest.h>

#include <vector>

#include "editing/key_commands.h"
#include "editing/selection_commands.h"
#include "model/geometry.h"

namespace marlo {
namespace {

// Both scales 1: six pixels a millimetre, the keyboard area from client (32, 252).
const Scale kUnit = ComputeScale(1150, 698);

// Gives the client pixel at the left edge of a millimetre column: 10 mm becomes 32 + 60 = 92.
int32_t PxX(int32_t mm) {
    return 32 + 6 * mm;
}
int32_t PxY(int32_t mm) {
    return 252 + 6 * mm;
}

// One key's slot and rectangle, all in millimetres.
struct Placed {
    int slot;
    int32_t x, y, width, height;
};

// Two rows out of slot order: slot 4 top left, slot 1 top right, slot 7 a millimetre lower still
// in the top row, slot 2 and slot 0 in the bottom row.
const std::vector<Placed> kTwoRows = {
    {4, 10, 10, 20, 10}, {1, 60, 10, 20, 10}, {7, 35, 11, 20, 10},
    {2, 40, 30, 20, 10}, {0, 10, 30, 20, 10},
};

// Resets the table, then places only the listed keys; every other slot stays free.
KeyTable TableOf(const std::vector<Placed>& keys) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    for (const Placed& k : keys)
        SetKeyRect(table[k.slot], kUnit, k.x, k.y, k.width, k.height);
    return table;
}

// Adds slots in the given order, so the last one becomes the primary.
KeySelection Selecting(const std::vector<int>& slots) {
    KeySelection selection;
    for (int slot : slots)
        selection.Add(slot);
    return selection;
}

TEST(SelectionSet, ShiftOrCtrlClickTogglesAKey) {
    struct Case {
        const char* name;
        std::vector<int> before;
        int clicked;
        std::vector<int> after;  // selection order, primary last
    };
    const Case cases[] = {
        {"first key", {}, 3, {3}},
        {"joins as primary", {3}, 5, {3, 5}},
        {"the primary leaves, the one before leads", {3, 5}, 5, {3}},
        {"a key that is not primary leaves", {3, 5, 8}, 3, {5, 8}},
        {"the only key leaves", {3}, 3, {}},
    };
    for (const Case& c : cases) {
        KeySelection selection = Selecting(c.before);
        ToggleKey(selection, c.clicked);
        EXPECT_EQ(selection.Slots(), c.after) << c.name;
        for (int slot : c.after)
            EXPECT_TRUE(selection.IsMarked(slot)) << c.name;
        // Whether the clicked key joined or left, the marking agrees with membership.
        EXPECT_EQ(selection.IsMarked(c.clicked), selection.Contains(c.clicked)) << c.name;
    }
}

TEST(SelectionSet, RubberBandSelectsEveryKeyItTouchesTopLeftKeyPrimary) {
    const KeyTable table = TableOf(kTwoRows);
    struct Case {
        const char* name;
        int32_t x0, y0, x1, y1;
        std::vector<int> selected;  // selection order: primary (first in reading order) last
    };
    // The band picks keys in reverse reading order so the first key in reading order, slot 4, is
    // last and primary. For "corners either way round" the band spans 31..75 by 12..35 mm and so
    // touches 7, 1 and 2, which gives {2, 1, 7}. Key 4 spans 10..30 mm, so its last pixel column
    // is PxX(30) - 1 = 211; a band starting at 212 misses it.
    const Case cases[] = {
        {"between the keys", PxX(31), PxY(1), PxX(34), PxY(9), {}},
        {"whole surface", 0, 0, 1149, 697, {2, 0, 1, 7, 4}},
        {"corners either way round", PxX(75), PxY(35), PxX(31), PxY(12), {2, 1, 7}},
        // A key's last pixel column is PxX(x + width) - 1.
        {"a band on the key's last pixel touches it", PxX(30) - 1, PxY(0), PxX(31), PxY(20), {4}},
        {"a band just past it does not", PxX(30), PxY(0), PxX(31), PxY(9), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeysTouchingBand(table, c.x0, c.y0, c.x1, c.y1).Slots(), c.selected) << c.name;
}

TEST(SelectionSet, SelectAllTakesEveryKeyAndShowsTheFirstInReadingOrder) {
    KeyTable table = TableOf(kTwoRows);
    // Any earlier selection is replaced, not added to.
    table.Selection = KeySelection::Only(2);
    const CommandResult result = SelectAllKeysCommand(table);
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{2, 0, 1, 7, 4}));
    EXPECT_EQ(result,
              (CommandResult{.Redraw = true, .BuildKeyGrid = true, .RefreshKeyGrid = true}));

    KeyTable empty = TableOf({});
    // With no keys at all, select-all returns an empty result and leaves the selection empty.
    EXPECT_EQ(SelectAllKeysCommand(empty), CommandResult{});
    EXPECT_TRUE(empty.Selection.IsEmpty());
}

TEST(SelectionSet, TabWalksTheKeysInReadingOrderAndGoesRound) {
    // Reading order: 4, 7, 1, then 0, 2.
    struct Case {
        const char* name;
        std::vector<int> selected;
        bool backwards;
        int next;
    };
    // With several keys selected Tab moves on from the primary key: 7 is last in {2, 0, 7}, and
    // the key after 7 is 1. Each move leaves exactly one key selected.
    const Case cases[] = {
        {"nothing selected: the first key", {}, false, 4},
        {"nothing selected, backwards: the last key", {}, true, 2},
        {"along a row", {4}, false, 7},
        {"to the next row", {1}, false, 0},
        {"round from the last key", {2}, false, 4},
        {"backwards round from the first key", {4}, true, 2},
        {"from several keys: from the primary one", {2, 0, 7}, false, 1},
    };
    for (const Case& c : cases) {
        KeyTable table = TableOf(kTwoRows);
        table.Selection = Selecting(c.selected);
        const CommandResult result = RunKeyCommand(
            {.Action = c.backwards ? KeyAction::SelectPreviousKey : KeyAction::SelectNextKey},
            table, kUnit);
        EXPECT_EQ(table.Selection, KeySelection::Only(c.next)) << c.name;
        // Moving the selection must never mark the layout as changed.
        EXPECT_TRUE(result.BuildKeyGrid && result.Redraw && !result.LayoutChanged) << c.name;
    }
}

TEST(SelectionSet, TabActsOnlyWhileTheCanvasHasTheFocus) {
    struct Case {
        const char* name;
        KeyContext context;
        KeyAction action;
    };
    // Tab is taken only when the canvas has focus, some key is in use and Alt is up; Shift turns
    // it backwards. Otherwise it goes on to move the focus.
    const Case cases[] = {
        {"canvas", {.CanvasHasFocus = true, .AnyKeyUsed = true}, KeyAction::SelectNextKey},
        {"canvas, Shift",
         {.CanvasHasFocus = true, .ShiftDown = true, .AnyKeyUsed = true},
         KeyAction::SelectPreviousKey},
        {"canvas without keys: focus moves on", {.CanvasHasFocus = true}, KeyAction::None},
        {"a grid or the log: focus moves on",
         {.FocusWindowHasFocus = true, .AnyKeyUsed = true},
         KeyAction::None},
        {"Alt+Tab is not ours",
         {.AltDown = true, .CanvasHasFocus = true, .AnyKeyUsed = true},
         KeyAction::None},
    };
    for (const Case& c : cases) {
        const KeyCommand command = DecideKeyCommand(KeyStroke::Tab, c.context);
        EXPECT_EQ(command.Action, c.action) << c.name;
        // A keystroke is consumed exactly when it maps to an action.
        EXPECT_EQ(command.Consumed, c.action != KeyAction::None) << c.name;
    }
}

}  // namespace
}  // namespace marlo
