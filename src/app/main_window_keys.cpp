#include <wx/button.h>
#include <wx/textctrl.h>

#include "app/key_commands.h"
#include "app/main_window.h"

namespace marlo {

namespace {

KeyStroke ToKeyStroke(const wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE:
            return KeyStroke::Escape;
        case WXK_LEFT:
            return KeyStroke::Left;
        case WXK_UP:
            return KeyStroke::Up;
        case WXK_RIGHT:
            return KeyStroke::Right;
        case WXK_DOWN:
            return KeyStroke::Down;
        case WXK_DELETE:
            return KeyStroke::Delete;
        default:
            return KeyStroke::Other;
    }
}

}  // namespace

bool CMarlo_UtilityDlg::IsFocusWindow(const wxWindow* window) const {
    if (window == nullptr)
        return false;
    return window == LogControl() || window == AddKey || IsGridWindow(window);
}

// Sees every key-down before the focused control does.
void CMarlo_UtilityDlg::OnCharHook(wxKeyEvent& event) {
    if (KeyTestMode && TestKeyPress(event))
        return;
    // Alt combinations are the menu's; they never move or delete keys.
    if (event.AltDown()) {
        event.Skip();
        return;
    }
    const KeyCommand command = DecideKeyCommand(ToKeyStroke(event), Keys.SelectedKey != -1,
                                                IsFocusWindow(wxWindow::FindFocus()));
    switch (command.Action) {
        case KeyAction::MoveSelectedKey:
            MoveSelectedKey(Keys, ViewScale, command.Direction);
            RefreshKeyGrid();
            RedrawCanvas();
            break;
        case KeyAction::DeleteSelectedKey:
            DeleteSelectedKey(Keys, ViewScale);
            RedrawCanvas();
            ShowSettingsGrid();
            break;
        case KeyAction::None:
            break;
    }
    if (!command.Consumed)
        event.Skip();
}

}  // namespace marlo
