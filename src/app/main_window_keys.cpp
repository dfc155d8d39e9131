#include <wx/button.h>
#include <wx/textctrl.h>

#include "app/main_window.h"
#include "editing/key_commands.h"

namespace marlo {

namespace {

KeyStroke ToKeyStroke(const wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE:
            return KeyStroke::Escape;
        // The keypad's keys with NumLock off act as the main ones.
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
            return KeyStroke::Left;
        case WXK_UP:
        case WXK_NUMPAD_UP:
            return KeyStroke::Up;
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
            return KeyStroke::Right;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            return KeyStroke::Down;
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            return KeyStroke::Delete;
        case WXK_TAB:
            // Ctrl+Tab moves between controls as the toolkit has it.
            return event.ControlDown() ? KeyStroke::Other : KeyStroke::Tab;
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
    if (KeyTestMode && TestKeyPress(event))
        return;
    const KeyContext context{.AltDown = event.AltDown(),
                             .KeySelected = !Keys.Selection.IsEmpty(),
                             .FocusWindowHasFocus = IsFocusWindow(wxWindow::FindFocus()),
                             .CanvasHasFocus = CanvasFocused,
                             .ShiftDown = event.ShiftDown(),
                             .AnyKeyUsed = CountUsedKeys(Keys) > 0};
    const KeyCommand command = DecideKeyCommand(ToKeyStroke(event), context);
    // Keys typed into an editor decide nothing, so they never commit it.
    if (command.Action != KeyAction::None)
        RunCommand([&] { return RunKeyCommand(command, Keys, ViewScale); });
    if (!command.Consumed)
        event.Skip();
}

}  // namespace marlo
