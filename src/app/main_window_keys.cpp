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
    return window == LogControl() || window == AddButton || IsGridWindow(window);
}

// Sees every key-down before the focused control does.
void CMarlo_UtilityDlg::OnCharHook(wxKeyEvent& event) {
    const KeyContext context{.AltDown = event.AltDown(),
                             .KeySelected = Keys.SelectedKey != -1,
                             .FocusWindowHasFocus = IsFocusWindow(wxWindow::FindFocus())};
    const KeyCommand command = DecideKeyCommand(ToKeyStroke(event), context);
    // Keys typed into an editor decide nothing, so they never commit it.
    if (command.Action != KeyAction::None)
        RunCommand([&] { return RunKeyCommand(command, Keys, ViewScale); });
    if (!command.Consumed)
        event.Skip();
}

}  // namespace marlo
