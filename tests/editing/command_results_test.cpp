// The window's commands as plain results: what each asks the window to carry out.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "editing/device_commands.h"
#include "editing/file_commands.h"
#include "editing/grid_commands.h"
#include "editing/history_commands.h"
#include "editing/key_commands.h"
#include "editing/mouse_commands.h"
#include "model/geometry.h"
#include "properties/grid_data_ids.h"
#include "render/font_coverage.h"

namespace marlo {
namespace {

// Sets all four editing flags along with a non-arrow cursor, a handle and a press position. Every
// field checked below therefore differs from its default, and a reset that leaves one alone can be
// told apart from a reset that clears it.
MouseEditingState BusyEditing() {
    MouseEditingState state;
    state.AddKeyMode = true;
    state.AddKeySizing = true;
    state.MovingKey = true;
    state.ResizingKey = true;
    state.CursorKind = MouseCursor::SizeAll;
    state.ActiveHandle = 3;
    state.PressX = 40;
    return state;
}

// AfterRead clears add-key mode, add-key sizing and moving, and puts the cursor back to the arrow.
// It keeps ResizingKey and ActiveHandle. All returns the state to its default. None leaves it
// equal to a fresh BusyEditing.
TEST(EditingReset, ReadClearsFourFlagsAndOpenClearsEverything) {
    MouseEditingState afterRead = BusyEditing();
    ApplyEditingReset(afterRead, EditingReset::AfterRead);
    EXPECT_FALSE(afterRead.AddKeyMode);
    EXPECT_FALSE(afterRead.AddKeySizing);
    EXPECT_FALSE(afterRead.MovingKey);
    EXPECT_EQ(afterRead.CursorKind, MouseCursor::Arrow);
    EXPECT_TRUE(afterRead.ResizingKey);  // a read leaves a resize under way alone
    EXPECT_EQ(afterRead.ActiveHandle, 3);

    MouseEditingState afterOpen = BusyEditing();
    ApplyEditingReset(afterOpen, EditingReset::All);
    // Comparing with a default-built state shows that All also clears PressX, which no other check
    // reads.
    EXPECT_EQ(afterOpen, MouseEditingState{});

    MouseEditingState untouched = BusyEditing();
    ApplyEditingReset(untouched, EditingReset::None);
    EXPECT_EQ(untouched, BusyEditing());
}

// Only a read that replaced the keys becomes a named history step with a full refresh. Failed
// reads, uninitialised reads and checked writes only log.
TEST(DeviceCommands, ReadThatReplacedTheKeysIsAStepWriteNever) {
    const ReadResult replaced{ReadOutcome::Replaced, {"Read From Keyboard Success!\r\n"}};
    const CommandResult read = ReadCommandResult(replaced);
    EXPECT_EQ(read.LogLines, replaced.LogLines);
    EXPECT_EQ(read.ResetEditing, EditingReset::AfterRead);
    EXPECT_TRUE(read.ShowSettingsGrid);
    EXPECT_TRUE(read.Redraw);
    EXPECT_TRUE(read.LayoutChanged);
    EXPECT_EQ(read.StepName, "Read From Keyboard");

    const ReadResult failed{ReadOutcome::Failed, {"Read From Keyboard Fail!\r\n"}};
    // Designated initialisers leave every other field at its default. Equality therefore shows
    // there is no redraw, no editing reset and no step.
    EXPECT_EQ(ReadCommandResult(failed), CommandResult{.LogLines = failed.LogLines});
    // The log lines include a success line, yet no step is recorded. The outcome decides, not the
    // text.
    const ReadResult blank{ReadOutcome::Uninitialized,
                           {"Read From Keyboard Success!\r\n", "Keyboard is Uninitialized!\r\n"}};
    EXPECT_EQ(ReadCommandResult(blank), CommandResult{.LogLines = blank.LogLines});
    // The second field of the write result is true, and even so only the log lines are passed on.
    const CheckedWriteResult written{{"Write To Keyboard Success!\r\n"}, true};
    EXPECT_EQ(WriteCommandResult(written), CommandResult{.LogLines = written.LogLines});
}

TEST(DeviceCommands, ConnectionEventsLogTheirLinesOnly) {
    const LinkResult connected{{"Keyboard is connected!\r\n"}, true};
    EXPECT_EQ(LinkCommandResult(connected), CommandResult{.LogLines = connected.LogLines});
    // With no lines and a false flag the result is fully default, not an empty log entry.
    EXPECT_EQ(LinkCommandResult(LinkResult{{}, false}), CommandResult{});
}

// Slot 0 holds a key and TouchDelay is 7. After an open, both show whether the layout and the
// settings were replaced or kept.
class OpenCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyTable(keys, scale);
        SetKeyRect(keys[0], scale, 1, 1, 5, 5);
        settings.TouchDelay = 7;
    }
    Scale scale;
    KeyTable keys;
    KeyboardSettings settings;
};

// An empty path means the dialog was cancelled. Only the log line is returned, with no redraw and
// no settings grid, and the table is untouched.
TEST_F(OpenCommand, CancelledDialogOnlyLogs) {
    LayoutOpenResult opened;
    opened.LogLine = "Open File Fail!\r\n";
    const KeyTable before = keys;
    EXPECT_EQ(ApplyOpenedLayout(opened, "", keys, settings),
              CommandResult{.LogLines = {"Open File Fail!\r\n"}});
    EXPECT_EQ(keys, before);
}

// With a path but Ok false, the table read from the file is thrown away even though slot 0 got a
// label. The keys and TouchDelay 7 stay as they were, yet the window still redraws and shows the
// settings grid.
TEST_F(OpenCommand, FailureKeepsTheLayoutButShowsTheSettingsGrid) {
    LayoutOpenResult opened;
    opened.LogLine = "Open File Fail!\r\n";
    opened.Table[0].Label = "from a broken file";
    const KeyTable before = keys;
    const CommandResult result = ApplyOpenedLayout(opened, "/tmp/shop.ckf", keys, settings);
    EXPECT_EQ(keys, before);
    EXPECT_EQ(settings.TouchDelay, 7);
    EXPECT_EQ(result,
              (CommandResult{
                  .LogLines = {"Open File Fail!\r\n"}, .Redraw = true, .ShowSettingsGrid = true}));
}

// Success copies both the table and the settings, clears all editing state, records an Open step
// and keeps the path as the layout's file, so a later Save can write there without asking.
TEST_F(OpenCommand, SuccessReplacesTheLayoutAndIsAStep) {
    LayoutOpenResult opened;
    opened.Ok = true;
    opened.LogLine = "Open File Success!\r\n";
    ResetKeyTable(opened.Table, scale);
    SetKeyRect(opened.Table[4], scale, 20, 20, 9, 9);
    opened.Settings.TouchDelay = 1;
    const KeyTable expected = opened.Table;
    const CommandResult result = ApplyOpenedLayout(opened, "/tmp/shop.ckf", keys, settings);
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(settings.TouchDelay, 1);
    EXPECT_EQ(result.ResetEditing, EditingReset::All);
    EXPECT_TRUE(result.LayoutChanged);
    EXPECT_EQ(result.StepName, "Open");
    EXPECT_EQ(result.LayoutFile, "/tmp/shop.ckf");
    EXPECT_TRUE(result.ShowSettingsGrid && result.Redraw);
}

TEST(FileCommands, SaveAndExportOnlyReport) {
    LayoutSaveResult saved;
    saved.LogLine = "Save File Success!\r\n";
    saved.Ok = true;
    // A successful save takes the chosen path as the layout's file. A failed save only logs, so
    // the layout keeps its earlier file.
    EXPECT_EQ(SaveCommandResult(saved, "/tmp/a.ckf"),
              (CommandResult{.LogLines = {"Save File Success!\r\n"}, .LayoutFile = "/tmp/a.ckf"}));
    LayoutSaveResult failed;
    failed.LogLine = "Save File Fail!\r\n";
    EXPECT_EQ(SaveCommandResult(failed, "/tmp/a.ckf"),
              CommandResult{.LogLines = {"Save File Fail!\r\n"}});
    // A default save result with an empty path gives a fully default command result, so an
    // untouched save produces nothing.
    EXPECT_EQ(SaveCommandResult(LayoutSaveResult{}, ""), CommandResult{});
    ExportResult exported;
    exported.LogLine = "Export Bitmap Fail!\r\n";
    exported.Reason = "disk full";
    // A failed export adds its Reason as a second log line ending in CRLF, and asks for a redraw.
    EXPECT_EQ(
        ExportCommandResult(exported),
        (CommandResult{.LogLines = {"Export Bitmap Fail!\r\n", "disk full\r\n"}, .Redraw = true}));
}

TEST(SaveNameCompletion, AddsTheExtensionAndAsksAboutAnotherExistingFile) {
    const std::set<std::string> existing = {"/home/a/shop.ckf", "/home/a/shop"};
    // Both the bare name and the name with .ckf exist, so the table can tell the question the
    // dialog asked from the one the completed name needs.
    const FileExists exists = [&](const std::string& p) { return existing.count(p) > 0; };
    const struct {
        const char* chosen;
        bool askedOverwrite;
        const char* path;
        bool askAgain;
    } cases[] = {
        {"", true, "", false},                                  // cancelled
        {"/home/a/new", true, "/home/a/new.ckf", false},        // completed, nothing there
        {"/home/a/shop", true, "/home/a/shop.ckf", true},       // completed name exists
        {"/home/a/shop", false, "/home/a/shop.ckf", false},     // no overwrite question wanted
        {"/home/a/shop.ckf", true, "/home/a/shop.ckf", false},  // dialog already asked
        {"/home/a/shop.txt", true, "/home/a/shop.txt", false},  // any extension is kept
        {"/home/a.b/shop", true, "/home/a.b/shop.ckf", false},  // a dot in a folder counts not
        {"shop", true, "shop.ckf", false},
    };
    for (const auto& c : cases) {
        // The extension is passed with its leading dot, and the completed path is that text
        // appended as is.
        const SaveName name = CompleteSaveName(c.chosen, ".ckf", c.askedOverwrite, exists);
        EXPECT_EQ(name.Path, c.path) << c.chosen;
        EXPECT_EQ(name.AskAboutCompletedName, c.askAgain) << c.chosen;
    }
    // Open completes nothing.
    EXPECT_EQ(CompleteSaveName("/home/a/shop", "", false, exists).Path, "/home/a/shop");
}

// A Save with a known file writes there directly. A Save without one, and every Save As, returns
// nullopt, which leaves the choice of path to the dialog.
TEST(SaveTarget, SaveWritesTheLayoutsOwnFileAndSaveAsAlwaysAsks) {
    const struct {
        SaveRequest request;
        const char* layoutFile;
        std::optional<std::string> written;
    } cases[] = {
        {SaveRequest::Save, "/home/a/shop.ckf", "/home/a/shop.ckf"},
        {SaveRequest::Save, "", std::nullopt},  // New, or restored work that had no file
        {SaveRequest::SaveAs, "/home/a/shop.ckf", std::nullopt},
        {SaveRequest::SaveAs, "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileToSaveWithoutAsking(c.request, c.layoutFile), c.written)
            << static_cast<int>(c.request) << " " << c.layoutFile;
    }
}

// Slot 2 holds the only key and is selected alone. Names in results count from one, so that slot
// appears as Key3.
class KeyCommandResults : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyTable(keys, scale);
        SetKeyRect(keys[2], scale, 10, 10, 5, 5);
        keys.Selection = KeySelection::Only(2);
    }
    Scale scale;
    KeyTable keys;
};

// Moving right takes X from 10 to 11 and produces a step that only Move marks with Merges. Delete
// then frees the slot and shows the settings grid instead of refreshing the key grid, because no
// key is left selected.
TEST_F(KeyCommandResults, MoveAndDeleteAreNamedSteps) {
    const CommandResult move =
        RunKeyCommand({KeyAction::MoveSelectedKey, MoveDirection::Right, true}, keys, scale);
    EXPECT_EQ(keys[2].X, 11);
    EXPECT_EQ(move, (CommandResult{.Redraw = true,
                                   .RefreshKeyGrid = true,
                                   .LayoutChanged = true,
                                   .StepName = "Move Key3",
                                   .StepKeys = KeySelection::Only(2),
                                   .Merges = true}));

    const CommandResult del = RunKeyCommand({KeyAction::DeleteSelectedKey}, keys, scale);
    EXPECT_TRUE(IsFreeSlot(keys, 2));
    EXPECT_EQ(del, (CommandResult{.Redraw = true,
                                  .ShowSettingsGrid = true,
                                  .LayoutChanged = true,
                                  .StepName = "Delete Key3",
                                  .StepKeys = KeySelection::Only(2)}));
    // A default KeyCommand carries no action, so the result is fully default.
    EXPECT_EQ(RunKeyCommand({}, keys, scale), CommandResult{});
}

// With a free slot, AddKeyCommand only arms add-key mode and returns an empty result. Once all
// kSlotCount slots hold keys, it reports "Key is full!" and leaves the mode off.
TEST_F(KeyCommandResults, AddKeyArmsOrSaysTheTableIsFull) {
    MouseEditingState mouse;
    EXPECT_EQ(AddKeyCommand(keys, mouse), CommandResult{});
    EXPECT_TRUE(mouse.AddKeyMode);

    for (int slot = 0; slot < kSlotCount; ++slot)
        SetKeyRect(keys[slot], scale, 0, 0, 4, 4);
    MouseEditingState idle;
    EXPECT_EQ(AddKeyCommand(keys, idle), CommandResult{.Message = std::string("Key is full!")});
    EXPECT_FALSE(idle.AddKeyMode);
}

TEST_F(KeyCommandResults, GridEditsAreStepsNamedForTheRow) {
    // The true argument marks a key row. The step is named after the selected key and the row
    // label, and it lists that key.
    const CommandResult keyRow =
        GridEditCommandResult({.Applied = true}, true, "Width", keys, kIdWidth);
    EXPECT_EQ(keyRow, (CommandResult{.Redraw = true,
                                     .LayoutChanged = true,
                                     .StepName = "Edit Key3 Width",
                                     .StepKeys = KeySelection::Only(2)}));
    // A settings row is named without a key, lists no keys, and passes the corrected text back as
    // RowText so the grid can show it.
    const CommandResult settingsRow = GridEditCommandResult(
        {.Applied = true, .CorrectedText = "10"}, false, "TouchDelay", keys, kIdTouchDelay);
    EXPECT_EQ(settingsRow.StepName, "Edit TouchDelay");
    EXPECT_TRUE(settingsRow.StepKeys.IsEmpty());
    EXPECT_EQ(settingsRow.RowText, "10");
    // A key row with no key selected stored nothing: nothing to draw.
    EXPECT_FALSE(GridEditCommandResult({}, true, "Width", keys, kIdWidth).Redraw);
    // A picture empties the label: that row shows it too.
    const std::vector<RowUpdate> emptiedLabel = {{kIdKeyLabel, RowValue{}}};
    EXPECT_EQ(GridEditCommandResult({.Applied = true, .OtherRows = emptiedLabel}, true, "Image",
                                    keys, kIdImage)
                  .OtherRows,
              emptiedLabel);

    // A refusal becomes one log line prefixed with the selected key's name and the row label,
    // ending in CRLF.
    PropertyEditResult refused;
    refused.Refusal = "no key is named \"F13\"";
    EXPECT_EQ(GridEditCommandResult(refused, true, "Key code", keys, kIdKeyCode).LogLines,
              std::vector<std::string>{"Key3 Key code: no key is named \"F13\"\r\n"});
}

TEST_F(KeyCommandResults, ALabelNoFontDrawsIsLoggedWhenEntered) {
    const std::string adlam = "\xF0\x9E\xA4\x80";  // U+1E900, a script few machines have a font for
    // When this call finds no undrawable characters, the machine can draw the script and the
    // warning cannot be observed, so the test is skipped rather than failed.
    if (CharactersNoFontDraws(adlam, 1).Empty())
        GTEST_SKIP() << "a font for the Adlam script is installed; no character lacks a font here";
    // Only the characters no font can draw are named in the warning. The plain letters of the
    // label are left out of it.
    keys[2].Label = "Tea " + adlam;
    EXPECT_EQ(
        GridEditCommandResult({.Applied = true}, true, "Key label", keys, kIdKeyLabel).LogLines,
        std::vector<std::string>{"Key3 label has characters no installed font can draw: " + adlam +
                                 "\r\n"});
    // Only entering the label warns; other rows of the same key stay quiet.
    EXPECT_TRUE(
        GridEditCommandResult({.Applied = true}, true, "Width", keys, kIdWidth).LogLines.empty());
    // A label that every font can draw gives no warning.
    keys[2].Label = "Tea";
    EXPECT_TRUE(GridEditCommandResult({.Applied = true}, true, "Key label", keys, kIdKeyLabel)
                    .LogLines.empty());
}

// A gesture becomes one step only when it ends, that is when it moves from some gesture to None.
// The step is named Move, Resize or Add after the selected slot, which is Key5 for slot 4. Redraw,
// key-grid refresh and cursor follow the step in every row.
TEST(MouseCommands, AGestureIsOneStepMadeWhenItEnds) {
    KeyTable keys;
    ResetKeyTable(keys, Scale{});
    keys.Selection = KeySelection::Only(4);
    const MouseStep step{.Outcome = MouseOutcome::KeyChanged, .Cursor = MouseCursor::SizeAll};
    const struct {
        MouseGesture before, after;
        const char* stepName;  // nullptr: no step
    } cases[] = {
        {MouseGesture::None, MouseGesture::Move, nullptr},  // the press starts it
        {MouseGesture::Move, MouseGesture::Move, nullptr},  // the drag goes on
        {MouseGesture::Move, MouseGesture::None, "Move Key5"},
        {MouseGesture::Resize, MouseGesture::None, "Resize Key5"},
        {MouseGesture::Place, MouseGesture::None, "Add Key5"},
        {MouseGesture::None, MouseGesture::None, nullptr},
    };
    for (const auto& c : cases) {
        const CommandResult result = MouseCommandResult(step, c.before, c.after, keys);
        EXPECT_TRUE(result.Redraw && result.RefreshKeyGrid);
        EXPECT_EQ(result.Cursor, MouseCursor::SizeAll);
        EXPECT_EQ(result.LayoutChanged, c.stepName != nullptr);
        EXPECT_EQ(result.StepName, c.stepName ? c.stepName : "");
    }
}

// With no gesture ending, each outcome on its own decides the grids. A selection rebuilds and
// refreshes the key grid, a change only refreshes it, and clearing the selection shows the
// settings grid. The cursor always comes from the step.
TEST(MouseCommands, EachOutcomeAsksForItsRedrawAndGrids) {
    KeyTable keys;
    ResetKeyTable(keys, Scale{});
    const struct {
        MouseOutcome outcome;
        CommandResult expect;
    } cases[] = {
        {MouseOutcome::None, {.Cursor = MouseCursor::Cross}},
        {MouseOutcome::KeySelected,
         {.Redraw = true,
          .BuildKeyGrid = true,
          .RefreshKeyGrid = true,
          .Cursor = MouseCursor::Cross}},
        {MouseOutcome::KeyChanged,
         {.Redraw = true, .RefreshKeyGrid = true, .Cursor = MouseCursor::Cross}},
        {MouseOutcome::SelectionCleared,
         {.Redraw = true, .ShowSettingsGrid = true, .Cursor = MouseCursor::Cross}},
    };
    for (const auto& c : cases) {
        const MouseStep step{.Outcome = c.outcome, .Cursor = MouseCursor::Cross};
        EXPECT_EQ(MouseCommandResult(step, MouseGesture::None, MouseGesture::None, keys), c.expect)
            << static_cast<int>(c.outcome);
    }
}

// AddKeySizing means placing only while add-key mode is armed. Moving and resizing follow their
// own flags.
TEST(MouseCommands, GestureFollowsTheEditingFlags) {
    MouseEditingState state;
    EXPECT_EQ(CurrentGesture(state), MouseGesture::None);
    state.AddKeyMode = true;  // armed, not yet placed
    EXPECT_EQ(CurrentGesture(state), MouseGesture::None);
    state.AddKeySizing = true;
    EXPECT_EQ(CurrentGesture(state), MouseGesture::Place);
    state = MouseEditingState{};
    state.AddKeySizing = true;  // left over from the last placement
    EXPECT_EQ(CurrentGesture(state), MouseGesture::None);
    state.MovingKey = true;
    EXPECT_EQ(CurrentGesture(state), MouseGesture::Move);
    state.MovingKey = false;
    state.ResizingKey = true;
    EXPECT_EQ(CurrentGesture(state), MouseGesture::Resize);
}

// An undo at the start point does nothing and returns a default result, and the menu items show no
// step name. Each later undo or redo restores a recorded layout and clears all editing state.
TEST(HistoryCommands, UndoAndRedoRestoreWithTheRightGrid) {
    const Scale scale;
    KeyTable keys;
    KeyboardSettings settings;
    ResetKeyTable(keys, scale);
    LayoutHistory history;
    history.Start({keys, settings});
    EXPECT_EQ(UndoCommand(history, keys, settings), CommandResult{});
    EXPECT_EQ(UndoItemText(history), "Undo");
    EXPECT_EQ(RedoItemText(history), "Redo");

    SetKeyRect(keys[5], scale, 3, 3, 9, 9);
    keys.Selection = KeySelection::Only(5);
    // This record stores slot 5 as the selection to restore. The settings step below passes none,
    // so undoing it clears the selection.
    history.Record("Add Key6", {keys, settings}, KeySelection::Only(5));
    settings.TouchDelay = 8;
    history.Record("Edit TouchDelay", {keys, settings});
    EXPECT_EQ(UndoItemText(history), "Undo Edit TouchDelay");

    const CommandResult settingsBack = UndoCommand(history, keys, settings);
    // The TouchDelay of 3 is the value recorded with the Add Key6 step, before it was set to 8.
    EXPECT_EQ(settings.TouchDelay, 3);
    EXPECT_EQ(keys.Selection.Primary(), -1);
    EXPECT_EQ(settingsBack,
              (CommandResult{
                  .Redraw = true, .ShowSettingsGrid = true, .ResetEditing = EditingReset::All}));
    EXPECT_EQ(RedoItemText(history), "Redo Edit TouchDelay");

    UndoCommand(history, keys, settings);
    EXPECT_TRUE(IsFreeSlot(keys, 5));
    // Redoing the add brings slot 5 back with its recorded selection, so the key grid is rebuilt
    // instead of showing the settings grid.
    const CommandResult placedAgain = RedoCommand(history, keys, settings);
    EXPECT_EQ(keys.Selection.Primary(), 5);
    EXPECT_EQ(placedAgain, (CommandResult{.Redraw = true,
                                          .BuildKeyGrid = true,
                                          .RefreshKeyGrid = true,
                                          .ResetEditing = EditingReset::All}));
}

// New puts back the start-up table and default settings as a step named New. Its empty LayoutFile
// makes the next Save ask for a path.
TEST(HistoryCommands, NewIsTheStartUpLayoutAsAStep) {
    const Scale scale;
    KeyTable keys;
    ResetKeyTable(keys, scale);
    SetKeyRect(keys[0], scale, 1, 1, 9, 9);
    keys.Selection = KeySelection::Only(0);
    KeyboardSettings settings;
    settings.ShowGrid = 0;
    const CommandResult result = NewLayoutCommand(keys, settings, scale);
    KeyTable fresh;
    ResetKeyTable(fresh, scale);
    EXPECT_EQ(keys, fresh);
    EXPECT_EQ(settings, KeyboardSettings{});
    EXPECT_TRUE(result.LayoutChanged);
    EXPECT_EQ(result.StepName, "New");
    EXPECT_EQ(result.LayoutFile, "");
    EXPECT_EQ(result.ResetEditing, EditingReset::All);
    EXPECT_TRUE(result.ShowSettingsGrid && result.Redraw);
}

TEST(UnsavedWorkGuard, AnswersDecideWhatHappens) {
    using A = UnsavedAnswer;
    using D = GuardDecision;
    // Without unsaved work there is no question to answer. Otherwise only Save leads to saving and
    // DontSave to going on. Cancel, or closing the box without an answer, stops the action.
    const struct {
        bool unsaved;
        std::optional<A> answer;
        D decision;
    } cases[] = {
        {false, std::nullopt, D::Proceed}, {true, A::Save, D::SaveFirst},
        {true, A::DontSave, D::Proceed},   {true, A::Cancel, D::Stop},
        {true, std::nullopt, D::Stop},  // the box closed without an answer
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideUnsavedWork(c.unsaved, c.answer), c.decision);
    // The word passed in is placed into the fixed question just before the final question mark.
    EXPECT_EQ(UnsavedWorkQuestion("closing"), "Save changes to the layout before closing?");
}

}  // namespace
}  // namespace marlo
