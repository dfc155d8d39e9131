// The window's command table, read without a display: adding a command is one record, and these
// catch a record that clashes with the others or shows the wrong state.
#include <gtest/gtest.h>
#include <wx/accel.h>

#include <set>
#include <utility>

#include "app/main_window.h"
#include "app/window_ids.h"

namespace marlo {
namespace {

// Returns the first record that is not a separator and has this id. When none does, it records a
// failure without stopping the test and returns a default record kept in a static, so the
// reference stays valid and the other cases still run.
const WindowAction& Action(int id) {
    for (const WindowAction& action : CMarlo_UtilityDlg::Actions()) {
        if (action.Kind != ActionKind::Separator && action.Id == id)
            return action;
    }
    ADD_FAILURE() << "no command has id " << id;
    static const WindowAction none;
    return none;
}

// Separators are left out of the id check, so a separator's Id may repeat. Shortcuts are compared
// after parsing, as the pair of modifier flags and key code, so two spellings of one combination
// clash.
TEST(WindowActions, EachIdAndShortcutBelongsToOneCommand) {
    std::set<int> ids;
    std::set<std::pair<int, int>> shortcuts;
    for (const WindowAction& action : CMarlo_UtilityDlg::Actions()) {
        if (action.Kind == ActionKind::Separator) {
            EXPECT_NE(action.Menu, nullptr);
            continue;
        }
        EXPECT_TRUE(ids.insert(action.Id).second) << action.Text;
        EXPECT_NE(action.Run, nullptr) << action.Text;
        // A button is the one kind with no menu; every other command kind must name one.
        EXPECT_EQ(action.Kind == ActionKind::Button, action.Menu == nullptr) << action.Text;
        // Both fields are dereferenced, so each record holds a string even without a shortcut; an
        // empty string means none.
        for (const char* shortcut : {action.Shortcut, action.ExtraShortcut}) {
            if (*shortcut == '\0')
                continue;
            wxAcceleratorEntry entry;
            ASSERT_TRUE(entry.FromString(shortcut)) << action.Text << ": " << shortcut;
            EXPECT_TRUE(shortcuts.insert({entry.GetFlags(), entry.GetKeyCode()}).second)
                << action.Text << ": " << shortcut << " is taken";
        }
    }
}

TEST(WindowActions, TextsTicksAndEnabledStatesFollowTheWindowState) {
    LayoutHistory history;
    LayoutSnapshot layout;
    history.Start(layout);
    layout.Settings.TouchDelay = 9;
    history.Record("Move Key3", layout, KeySelection::Only(2));
    LayoutHistory undone = history;
    undone.Undo();
    LayoutHistory ampersand = history;
    layout.Settings.TouchDelay = 8;
    ampersand.Record("Edit Key3 R&D", layout, KeySelection::Only(2));

    // idle has one step to undo and none to redo; busy has that step undone, a keyboard connected
    // and key test mode on; named has a step whose name holds a single ampersand.
    const ActionState idle{.History = history};
    const ActionState busy{.History = undone, .KeyboardConnected = true, .KeyTestMode = true};
    const ActionState named{.History = ampersand};
    const struct {
        int id;
        const ActionState& state;
        ActionView view;
    } cases[] = {
        {wxID_UNDO, idle, {"Undo Move Key3\tCtrl+Z", true, false}},
        {wxID_REDO, idle, {"Redo\tCtrl+Shift+Z", false, false}},
        {wxID_UNDO, busy, {"Undo\tCtrl+Z", false, false}},
        {wxID_REDO, busy, {"Redo Move Key3\tCtrl+Shift+Z", true, false}},
        {wxID_UNDO, named, {"Undo Edit Key3 R&&D\tCtrl+Z", true, false}},  // shown with its "&"
        {kIdReadFromKeyboard, idle, {"Read From Keyboard", false, false}},
        {kIdWriteToKeyboard, busy, {"Write To Keyboard", true, false}},
        {kIdAddKey, idle, {"Add Key", true, false}},
        {kIdTestKeys, idle, {"Test Keys\tCtrl+T", true, false}},
        {kIdTestKeys, busy, {"Test Keys\tCtrl+T", true, true}},
    };
    // Each expected text is the command's words, a tab, then its shortcut; Undo and Redo add the
    // step's name only when there is one to take.
    for (const auto& c : cases) {
        const ActionView view = ViewOf(Action(c.id), c.state);
        EXPECT_EQ(view.Text, c.view.Text);
        EXPECT_EQ(view.Enabled, c.view.Enabled) << c.view.Text;
        EXPECT_EQ(view.Checked, c.view.Checked) << c.view.Text;
    }
}

}  // namespace
}  // namespace marlo
