#include "editing/key_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/clipboard_commands.h"
#include "editing/key_clipboard.h"
#include "editing/key_commands.h"
#include "editing/mouse_commands.h"
#include "editing/mouse_editing.h"
#include "model/geometry.h"

namespace marlo {
namespace {

// Both scales 1: six pixels a millimetre, the keyboard area from client (32, 252).
const Scale kUnit = ComputeScale(1150, 698);

// The client pixel in the middle of millimetre (x, y).
int32_t PxX(int32_t mm) {
    return 32 + 6 * mm + 3;
}
int32_t PxY(int32_t mm) {
    return 252 + 6 * mm + 3;
}

struct Placed {
    int slot;
    int32_t x, y, width, height;
    bool operator==(const Placed&) const = default;
};

void PrintTo(const Placed& p, std::ostream* out) {
    *out << "slot " << p.slot << " at " << p.x << "," << p.y << " " << p.width << "x" << p.height;
}

class KeyGroup : public ::testing::Test {
protected:
    // Three keys: slot 0 and slot 1 side by side, slot 2 below; slot 5 apart, not selected.
    void SetUp() override {
        ResetKeyTable(table, kUnit);
        table.Selection.Clear();
        Place({0, 10, 10, 20, 10});
        Place({1, 40, 10, 20, 10});
        Place({2, 10, 30, 20, 10});
        Place({5, 100, 40, 20, 10});
        table.Selection.Add(2);
        table.Selection.Add(1);
        table.Selection.Add(0);  // primary
    }
    void Place(const Placed& p) { SetKeyRect(table[p.slot], kUnit, p.x, p.y, p.width, p.height); }
    Placed At(int slot) const {
        const KeyInfo& k = table[slot];
        return {slot, k.X, k.Y, k.Width, k.Height};
    }
    std::vector<Placed> Group() const { return {At(0), At(1), At(2)}; }
    // Presses at (mmX, mmY), drags to (toX, toY) and releases there.
    CommandResult Drag(int32_t mmX, int32_t mmY, int32_t toX, int32_t toY) {
        HandleLeftButtonDown(mouse, table, kUnit, PxX(mmX), PxY(mmY));
        HandleMouseMove(mouse, table, kUnit, true, PxX(toX), PxY(toY));
        const MouseGesture before = CurrentGesture(mouse);
        const MouseStep step = HandleLeftButtonUp(mouse, table, kUnit, PxX(toX), PxY(toY));
        return MouseCommandResult(step, before, CurrentGesture(mouse), table);
    }

    KeyTable table;
    MouseEditingState mouse;
};

TEST_F(KeyGroup, DraggingAnySelectedKeyMovesTheSelectionHeldOnTheSurfaceAsAWhole) {
    struct Case {
        const char* name;
        int32_t toX, toY;  // where the press on slot 1's middle (50, 15) is dragged
        int32_t dx, dy;    // how far every selected key moved
    };
    const Case cases[] = {
        {"offsets kept", 60, 20, 10, 5},
        // Slot 1's right edge stops at 181 although slot 0 could go further.
        {"stops at the right edge", 175, 15, 121, 0},
        // Slot 0 and slot 2 stop at the left edge although slot 1 could go further.
        {"stops at the left edge", 30, 15, -10, 0},
        // Slot 2's bottom edge stops at 69.
        {"stops at the bottom edge", 50, 60, 0, 29},
        {"stops at the top edge", 50, 0, 0, -10},
    };
    for (const Case& c : cases) {
        SetUp();
        const std::vector<Placed> before = Group();
        const CommandResult result = Drag(50, 15, c.toX, c.toY);
        for (const Placed& was : before) {
            EXPECT_EQ(At(was.slot),
                      (Placed{was.slot, was.x + c.dx, was.y + c.dy, was.width, was.height}))
                << c.name;
        }
        EXPECT_EQ(At(5), (Placed{5, 100, 40, 20, 10})) << c.name;
        EXPECT_EQ(result.StepName, "Move 3 keys") << c.name;
        EXPECT_EQ(table.Selection.Primary(), 1) << c.name << ": the pressed key leads";
        EXPECT_EQ(table.Selection.Count(), 3u) << c.name;
    }
}

TEST_F(KeyGroup, AClickOnASelectedKeyWithoutMovingSelectsItAlone) {
    const CommandResult result = Drag(50, 15, 50, 15);
    EXPECT_EQ(table.Selection, KeySelection::Only(1));
    EXPECT_TRUE(result.BuildKeyGrid && result.Redraw);
    EXPECT_EQ(Group(),
              (std::vector<Placed>{{0, 10, 10, 20, 10}, {1, 40, 10, 20, 10}, {2, 10, 30, 20, 10}}));
}

TEST_F(KeyGroup, APressInsideTheSelectedKeyDragsItWhereALowerSlotOverlapsIt) {
    // A fresh duplicate in slot 3 over slot 0: the press drags the duplicate, not slot 0.
    Place({3, 12, 12, 20, 10});
    table.Selection = KeySelection::Only(3);
    Drag(20, 15, 30, 15);
    EXPECT_EQ(At(3), (Placed{3, 22, 12, 20, 10}));
    EXPECT_EQ(At(0), (Placed{0, 10, 10, 20, 10}));
    // Unselected, the lowest slot under the point still wins.
    table.Selection.Clear();
    Drag(25, 15, 25, 20);
    EXPECT_EQ(table.Selection, KeySelection::Only(0));
    EXPECT_EQ(At(0), (Placed{0, 10, 15, 20, 10}));
}

TEST_F(KeyGroup, ShiftOrCtrlClickAddsOrRemovesAKeyAndMovesNothing) {
    MouseStep step = HandleLeftButtonDown(mouse, table, kUnit, PxX(105), PxY(45), true);
    EXPECT_EQ(step.Outcome, MouseOutcome::KeySelected);
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{2, 1, 0, 5}));
    EXPECT_FALSE(mouse.MovingKey);
    HandleMouseMove(mouse, table, kUnit, true, PxX(120), PxY(50));
    HandleLeftButtonUp(mouse, table, kUnit, PxX(120), PxY(50));
    EXPECT_EQ(At(5), (Placed{5, 100, 40, 20, 10}));

    HandleLeftButtonDown(mouse, table, kUnit, PxX(15), PxY(15), true);
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{2, 1, 5}));
    for (int slot : {5, 1, 2})
        HandleLeftButtonDown(mouse, table, kUnit, PxX(At(slot).x + 1), PxY(At(slot).y + 1), true);
    EXPECT_TRUE(table.Selection.IsEmpty());
}

TEST_F(KeyGroup, ARubberBandFromEmptyCanvasSelectsWhatItTouches) {
    // A plain press off the keys clears the selection at once, as a click there always did.
    MouseStep step = HandleLeftButtonDown(mouse, table, kUnit, PxX(5), PxY(5));
    EXPECT_EQ(step.Outcome, MouseOutcome::SelectionCleared);
    EXPECT_TRUE(mouse.SelectingBand);
    step = HandleMouseMove(mouse, table, kUnit, true, PxX(45), PxY(12));
    EXPECT_EQ(step.Outcome, MouseOutcome::KeySelected);
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{1, 0}));
    step = HandleMouseMove(mouse, table, kUnit, true, PxX(46), PxY(12));
    EXPECT_EQ(step.Outcome, MouseOutcome::BandMoved);
    // Back to where it touches nothing.
    step = HandleMouseMove(mouse, table, kUnit, true, PxX(6), PxY(6));
    EXPECT_EQ(step.Outcome, MouseOutcome::SelectionCleared);
    step = HandleLeftButtonUp(mouse, table, kUnit, PxX(15), PxY(35));
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{2, 0}));
    EXPECT_FALSE(mouse.SelectingBand);
    const MouseStep after = HandleMouseMove(mouse, table, kUnit, false, PxX(15), PxY(35));
    EXPECT_EQ(after.Outcome, MouseOutcome::None);
    EXPECT_EQ(At(2), (Placed{2, 10, 30, 20, 10}));

    // With Shift or Ctrl the band adds to the selection; a move without the button ends it.
    step = HandleLeftButtonDown(mouse, table, kUnit, PxX(95), PxY(35), true);
    EXPECT_EQ(step.Outcome, MouseOutcome::None);
    HandleMouseMove(mouse, table, kUnit, true, PxX(101), PxY(41));
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{2, 0, 5}));
    EXPECT_EQ(HandleMouseMove(mouse, table, kUnit, false, PxX(130), PxY(60)).Outcome,
              MouseOutcome::BandMoved);
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{2, 0, 5}));
    EXPECT_EQ(CurrentGesture(mouse), MouseGesture::None);
}

TEST_F(KeyGroup, ArrowsNudgeTheSelectionWhileEveryKeyStaysOnTheSurface) {
    struct Case {
        const char* name;
        MoveDirection direction;
        int32_t slot1X;  // moved to touch the right edge first: 161 touches it
        int32_t dx, dy;
    };
    const Case cases[] = {
        {"right", MoveDirection::Right, 100, 1, 0},
        {"right, the rightmost key at the edge", MoveDirection::Right, 161, 0, 0},
        {"left", MoveDirection::Left, 161, -1, 0},
        {"down", MoveDirection::Down, 40, 0, 1},
        {"up", MoveDirection::Up, 40, 0, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        Place({1, c.slot1X, 10, 20, 10});
        const std::vector<Placed> before = Group();
        const CommandResult result = RunKeyCommand(
            {.Action = KeyAction::MoveSelectedKey, .Direction = c.direction}, table, kUnit);
        for (const Placed& was : before)
            EXPECT_EQ(At(was.slot), (Placed{was.slot, was.x + c.dx, was.y + c.dy, 20, 10}))
                << c.name;
        EXPECT_EQ(result.StepName, "Move 3 keys") << c.name;
        EXPECT_TRUE(result.Merges) << c.name;
    }
}

TEST_F(KeyGroup, DeleteRemovesTheWholeSelectionAsOneStep) {
    const CommandResult result =
        RunKeyCommand({.Action = KeyAction::DeleteSelectedKey}, table, kUnit);
    EXPECT_EQ(CountUsedKeys(table), 1);
    EXPECT_FALSE(IsFreeSlot(table, 5));
    EXPECT_TRUE(table.Selection.IsEmpty());
    EXPECT_EQ(result.StepName, "Delete 3 keys");
    EXPECT_EQ(result.StepKeys.Slots(), (std::vector<int>{2, 1, 0}));
}

TEST_F(KeyGroup, DuplicateCopiesTheSelectionKeepingItsShape) {
    const CommandResult result = DuplicateKeyCommand(table, kUnit);
    // Copies in the first free slots, in selection order, the primary copy last.
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{3, 4, 6}));
    EXPECT_EQ(At(3), (Placed{3, 12, 32, 20, 10}));
    EXPECT_EQ(At(4), (Placed{4, 42, 12, 20, 10}));
    EXPECT_EQ(At(6), (Placed{6, 12, 12, 20, 10}));
    EXPECT_EQ(table[6].Index, 7);
    EXPECT_EQ(result.StepName, "Duplicate 3 keys");

    // The group's right edge at 181: no shift to the right for any of them, still down.
    SetUp();
    Place({1, 161, 10, 20, 10});
    DuplicateKeyCommand(table, kUnit);
    EXPECT_EQ(At(4), (Placed{4, 161, 12, 20, 10}));
    EXPECT_EQ(At(6), (Placed{6, 10, 12, 20, 10}));
}

TEST_F(KeyGroup, TooFewFreeSlotsCopyOrPasteNothing) {
    for (int slot = 3; slot < kSlotCount - 2; ++slot)
        Place({slot, 0, 60, 4, 4});
    const KeyTable before = table;
    EXPECT_EQ(DuplicateKeyCommand(table, kUnit), (CommandResult{.Message = "Key is full!"}));
    EXPECT_EQ(PasteKeyCommand(table, SelectionClipboardText(table), kUnit),
              (CommandResult{.Message = "Key is full!"}));
    EXPECT_EQ(table.Keys, before.Keys);
    EXPECT_EQ(table.Selection, before.Selection);
}

TEST_F(KeyGroup, SeveralKeysGoOnTheClipboardAsAnArrayAndPasteInTheirPlaces) {
    const std::string text = SelectionClipboardText(table);
    EXPECT_EQ(text, "[" + KeyClipboardText(table, 2) + "," + KeyClipboardText(table, 1) + "," +
                        KeyClipboardText(table, 0) + "]");
    table.Selection = KeySelection::Only(1);
    EXPECT_EQ(SelectionClipboardText(table), KeyClipboardText(table, 1));

    // Into another layout where the keys stand at the right edge: brought back as a whole.
    KeyTable other = table;
    for (int slot : {0, 1, 2})
        SetKeyRect(other[slot], kUnit, other[slot].X + 150, other[slot].Y, 20, 10);
    table.Selection = KeySelection{};
    table.Selection.Add(2);
    table.Selection.Add(1);
    table.Selection.Add(0);
    other.Selection = table.Selection;
    const CommandResult pasted = PasteKeyCommand(table, SelectionClipboardText(other), kUnit);
    EXPECT_EQ(pasted.StepName, "Paste 3 keys");
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{3, 4, 6}));
    // Slot 1's copy at 190 is brought to 161, the others keep their offsets; 2 mm down.
    EXPECT_EQ(At(4), (Placed{4, 161, 12, 20, 10}));
    EXPECT_EQ(At(6), (Placed{6, 131, 12, 20, 10}));
    EXPECT_EQ(At(3), (Placed{3, 131, 32, 20, 10}));

    for (const char* notKeys : {"[]", "[1, 2]", "[{\"slot\": 1}, {\"slot\": 1}]", "[{}]"})
        EXPECT_EQ(PasteKey(table, notKeys, kUnit).Outcome, PasteOutcome::NotAKey) << notKeys;
}

}  // namespace
}  // namespace marlo
