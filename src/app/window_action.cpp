/*
 * Turns a WindowAction and the window's ActionState into what a menu item or button shows. It also
 * holds the rules the action table points at; each reads one field of ActionState or the history.
 */
#include "app/window_action.h"

#include "editing/history_commands.h"
#include "model/user_text.h"

namespace marlo {

ActionView ViewOf(const WindowAction& action, const ActionState& state) {
    ActionView view;
    if (action.Label) {
        // What a rule gives is text, not a menu label: an "&" in a step name is shown, not taken
        // as a mnemonic.
        for (const char c : action.Label(state)) {
            // A rule giving "Undo Rock & Roll" becomes "Undo Rock && Roll", which the menu shows
            // with a single &.
            if (c == '&')
                view.Text += '&';
            view.Text += c;
        }
    } else {
        // Text from the table is translated and kept as written, so its & still marks a mnemonic.
        view.Text = Tr(action.Text);
    }
    // Shortcut must not be null; "" means none. ExtraShortcut never appears in the text.
    if (*action.Shortcut != '\0')
        view.Text += std::string("\t") + action.Shortcut;
    view.Enabled = !action.Enabled || action.Enabled(state);
    view.Checked = action.Checked && action.Checked(state);
    return view;
}

bool CanUndo(const ActionState& state) {
    return state.History.CanUndo();
}

bool CanRedo(const ActionState& state) {
    return state.History.CanRedo();
}

std::string UndoLabel(const ActionState& state) {
    return UndoItemText(state.History);
}

std::string RedoLabel(const ActionState& state) {
    return RedoItemText(state.History);
}

bool CanTransfer(const ActionState& state) {
    return state.KeyboardConnected;
}

bool IsTestingKeys(const ActionState& state) {
    return state.KeyTestMode;
}

bool IsKeyTableShown(const ActionState& state) {
    return state.KeyTableShown;
}

bool AreClashesShown(const ActionState& state) {
    return state.ClashesShown;
}

bool TwoKeysSelected(const ActionState& state) {
    return state.SelectedKeys >= 2;
}

bool ThreeKeysSelected(const ActionState& state) {
    return state.SelectedKeys >= 3;
}

bool IsSnappingToKeys(const ActionState& state) {
    return state.SnapToKeys;
}

}  // namespace marlo
