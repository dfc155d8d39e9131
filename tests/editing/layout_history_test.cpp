/*
 * Checks the undo history of a key layout by editing a fixture layout, recording each edit as a
 * named step, and comparing the snapshots that Undo and Redo hand back. SetUp resets the key table
 * and starts the history on it, so that empty table is the saved base every test can return to.
 * The tests cover step names, how a new step drops the redo side, arrow-step merging, the step
 * limit, which keys a restored snapshot selects, saved-state tracking and redrawing the kept
 * snapshots at a new scale.
 */
#include "editing/layout_history.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/geometry.h"

namespace marlo {
namespace {

class LayoutHistoryTest : public ::testing::Test {
protected:
    // Start must follow ResetKeyTable: the table it is given becomes the oldest snapshot, which is
    // why undoing the first step yields a layout with every slot free.
    void SetUp() override {
        ResetKeyTable(layout.Keys, scale);
        history.Start(layout);
    }
    // Puts slot's key at x and records the step.
    void MoveTo(int slot, int32_t x, const std::string& name, bool merges = false) {
        // Only x changes between calls, with y 5 and a 6 by 6 size, so a restored snapshot's x
        // alone tells which step it came from.
        SetKeyRect(layout.Keys[slot], scale, x, 5, 6, 6);
        // Record returns false when it keeps no step; the step name is streamed into the failure
        // message to show which call failed.
        EXPECT_TRUE(history.Record(name, layout, KeySelection::Only(slot), merges)) << name;
    }
    // -999 stands for "no snapshot returned"; no test expects it, so a missing Undo or Redo result
    // fails the comparison instead of crashing on the dereference.
    int32_t XAfter(const std::optional<LayoutSnapshot>& restored, int slot) const {
        return restored ? restored->Keys[slot].X : -999;
    }

    Scale scale;
    LayoutSnapshot layout;
    LayoutHistory history;
};

// Both steps act on slot 2, so x goes from free to 10 to 20, and each Undo or Redo moves the undo
// and redo names by one step.
TEST_F(LayoutHistoryTest, UndoAndRedoWalkTheStepsByName) {
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo());
    MoveTo(2, 10, "Add Key3");
    MoveTo(2, 20, "Move Key3");
    EXPECT_EQ(history.UndoName(), "Move Key3");
    EXPECT_EQ(history.RedoName(), "");

    EXPECT_EQ(XAfter(history.Undo(), 2), 10);
    EXPECT_EQ(history.UndoName(), "Add Key3");
    EXPECT_EQ(history.RedoName(), "Move Key3");
    // Undoing "Add Key3" returns the base layout from SetUp, where slot 2 has no key.
    const std::optional<LayoutSnapshot> empty = history.Undo();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(IsFreeSlot(empty->Keys, 2));
    EXPECT_FALSE(history.CanUndo());

    EXPECT_EQ(XAfter(history.Redo(), 2), 10);
    EXPECT_EQ(XAfter(history.Redo(), 2), 20);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo());
}

// The two "Move Key1" calls do not merge, because the default merges flag is false. After undoing
// the second one, recording "Add Key2" discards it, which leaves the first move and "Add Key2":
// two steps.
TEST_F(LayoutHistoryTest, ANewStepDropsWhatCouldBeRedone) {
    MoveTo(0, 10, "Move Key1");
    MoveTo(0, 20, "Move Key1");
    history.Undo();
    MoveTo(1, 30, "Add Key2");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoName(), "Add Key2");
    EXPECT_EQ(history.UndoableSteps(), 2u);
}

// Record is called with its defaults for the acted-on selection and merging. A layout that differs
// only in Selection gives no step and still counts as saved.
TEST_F(LayoutHistoryTest, SelectionAloneIsNoStep) {
    layout.Keys.Selection = KeySelection::Only(4);
    EXPECT_FALSE(history.Record("Select", layout));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.IsUnsaved(layout));
}

// After Undo, the selection holds the step's keys that exist in the restored snapshot. Undoing the
// delete brings slot 7 back and selects it; undoing "Add Key8" restores a layout where slot 7 is
// free, so nothing is selected.
TEST_F(LayoutHistoryTest, UndoSelectsTheStepsKeyWhenItIsThere) {
    MoveTo(3, 10, "Add Key4");
    MoveTo(7, 40, "Add Key8");
    layout.Keys.Selection = KeySelection::Only(7);
    ClearKey(layout.Keys, 7, scale);
    layout.Keys.Selection.Clear();
    ASSERT_TRUE(history.Record("Delete Key8", layout, KeySelection::Only(7)));

    const std::optional<LayoutSnapshot> undeleted = history.Undo();
    ASSERT_TRUE(undeleted);
    EXPECT_EQ(undeleted->Keys.Selection.Primary(), 7);
    EXPECT_TRUE(undeleted->Keys.Selection.IsMarked(7));
    EXPECT_FALSE(undeleted->Keys.Selection.IsMarked(3));

    const std::optional<LayoutSnapshot> unplaced = history.Undo();  // Key8 not placed yet
    ASSERT_TRUE(unplaced);
    EXPECT_EQ(unplaced->Keys.Selection.Primary(), -1);
    // Redo of "Add Key8" yields the layout in which slot 7 holds a key, so it is selected again.
    EXPECT_EQ(history.Redo()->Keys.Selection.Primary(), 7);
}

// Of several keys a step acted on, those that hold a key are selected again, in their order.
TEST_F(LayoutHistoryTest, UndoSelectsTheStepsKeysThatAreThere) {
    // The step order is "Add Key4", "Paste" (slots 5, 3, 9) and "Delete Key6" (slot 5). The two
    // Undo calls go back to just after "Add Key4", and the Redo calls replay from there.
    MoveTo(3, 10, "Add Key4");
    KeySelection acted;
    for (int slot : {5, 3, 9})
        acted.Add(slot);
    SetKeyRect(layout.Keys[5], scale, 30, 5, 6, 6);
    SetKeyRect(layout.Keys[9], scale, 50, 5, 6, 6);
    ASSERT_TRUE(history.Record("Paste", layout, acted));
    ClearKey(layout.Keys, 5, scale);
    ASSERT_TRUE(history.Record("Delete Key6", layout, KeySelection::Only(5)));

    history.Undo();
    history.Undo();  // Key6 and Key10 not there yet
    const std::optional<LayoutSnapshot> redone = history.Redo();
    ASSERT_TRUE(redone);
    EXPECT_EQ(redone->Keys.Selection.Slots(), (std::vector<int>{5, 3, 9}));
    // Redoing "Delete Key6" leaves slot 5 free, and the selection ends up empty.
    EXPECT_EQ(history.Redo()->Keys.Selection, KeySelection{});
    const std::optional<LayoutSnapshot> undeleted = history.Undo();
    ASSERT_TRUE(undeleted);
    EXPECT_EQ(undeleted->Keys.Selection, KeySelection::Only(5));
    // Undoing the paste itself: of its keys only Key4 was there before.
    EXPECT_EQ(history.Undo()->Keys.Selection, KeySelection::Only(3));
}

// With x rising 1 to 6, the steps group as {1,2}, {3}, {4} and {5,6}. A merge needs the same key
// and a merging step just before it, so step 5 does not join the drag. Undoing the last group
// restores step 4's x of 4.
TEST_F(LayoutHistoryTest, ArrowStepsOnOneKeyMerge) {
    const struct {
        int slot;
        const char* name;
        bool merges;
    } steps[] = {
        {0, "Move Key1", true},  {0, "Move Key1", true},  // merge
        {1, "Move Key2", true},                           // another key
        {1, "Move Key2", false},                          // a drag: its own step
        {1, "Move Key2", true},                           // not into the drag
        {1, "Move Key2", true},
    };
    int32_t x = 0;
    for (const auto& s : steps)
        MoveTo(s.slot, ++x, s.name, s.merges);
    EXPECT_EQ(history.UndoableSteps(), 4u);
    EXPECT_EQ(XAfter(history.Undo(), 1), 4);
}

// The two merging moves form one step that takes x from 10 to 11 and back to 10. That step changes
// nothing, so no step is kept and "Add Key1" is again the newest.
TEST_F(LayoutHistoryTest, MergedStepsThatCancelOutLeaveNothing) {
    MoveTo(0, 10, "Add Key1");
    MoveTo(0, 11, "Move Key1", true);
    MoveTo(0, 10, "Move Key1", true);
    EXPECT_EQ(history.UndoName(), "Add Key1");
}

// With a limit L, steps x = 301 - L through 300 are kept. Undoing all of them restores the layout
// that step 300 - L left, whose x is 300 - L.
TEST_F(LayoutHistoryTest, KeepsTheNewestStepsUpToTheLimit) {
    for (int32_t x = 1; x <= 300; ++x)
        MoveTo(0, x, "Move " + std::to_string(x));
    EXPECT_EQ(history.UndoableSteps(), kUndoStepLimit);
    EXPECT_GE(kUndoStepLimit, 200u);
    std::optional<LayoutSnapshot> oldest;
    while (history.CanUndo())
        oldest = history.Undo();
    EXPECT_EQ(XAfter(oldest, 0), 300 - static_cast<int32_t>(kUndoStepLimit));
}

// IsUnsaved compares a layout with the one last marked saved, and the layout given to Start counts
// as saved. Settings take part in the comparison as well as keys.
TEST_F(LayoutHistoryTest, UnsavedUntilBackAtTheSavedLayout) {
    EXPECT_FALSE(history.IsUnsaved(layout));
    MoveTo(0, 10, "Add Key1");
    EXPECT_TRUE(history.IsUnsaved(layout));
    EXPECT_FALSE(history.IsUnsaved(*history.Undo()));

    MoveTo(0, 12, "Add Key1");
    history.MarkSaved(layout);
    MoveTo(0, 14, "Move Key1");
    EXPECT_TRUE(history.IsUnsaved(layout));
    EXPECT_FALSE(history.IsUnsaved(*history.Undo()));
    // This undo goes back past the step saved at x 12, to the base layout, which differs from the
    // saved one.
    EXPECT_TRUE(history.IsUnsaved(*history.Undo()));  // before the save

    layout.Settings.TouchDelay = 9;
    EXPECT_TRUE(history.IsUnsaved(layout));
}

// A larger window draws at another scale: the layout on screen and every kept one are drawn
// again at it. The saved layout still counts as saved, and Undo puts keys where the screen draws.
TEST_F(LayoutHistoryTest, RescaledHistoryStaysInStepWithTheScreen) {
    // The saved layout has slot 2 at x 10, and the screen layout has it at x 20.
    MoveTo(2, 10, "Add Key3");
    history.MarkSaved(layout);
    MoveTo(2, 20, "Move Key3");

    const Scale larger = ComputeScale(1600, 900);
    RescaleKeys(layout.Keys, larger);
    // Rescale redraws the kept snapshots, the saved one included. That is why the undone layout
    // still equals the saved one after the screen layout was rescaled.
    history.Rescale(larger);
    EXPECT_TRUE(history.IsUnsaved(layout));
    const std::optional<LayoutSnapshot> undone = history.Undo();
    ASSERT_TRUE(undone);
    EXPECT_FALSE(history.IsUnsaved(*undone));
    // Copying the undone key keeps its other fields; SetKeyRect then sets the expected rectangle
    // for x 10 at the larger scale.
    KeyInfo expected = undone->Keys[2];
    SetKeyRect(expected, larger, 10, 5, 6, 6);
    EXPECT_EQ(undone->Keys[2], expected);
}

}  // namespace
}  // namespace marlo
