#include <wx/cursor.h>
#include <wx/panel.h>

#include "app/main_window.h"
#include "editing/mouse_editing.h"

namespace marlo {

// Mouse editing on the canvas. The panel fills the client area, so its coordinates are client
// pixels. Mouse events over the buttons, grids and log go to those controls, not here.
void CMarlo_UtilityDlg::BindMouseEvents() {
    Panel->Bind(wxEVT_MOTION, &CMarlo_UtilityDlg::OnMouseMove, this);
    Panel->Bind(wxEVT_LEFT_DOWN, &CMarlo_UtilityDlg::OnLeftDown, this);
    Panel->Bind(wxEVT_LEFT_UP, &CMarlo_UtilityDlg::OnLeftUp, this);
    Panel->Bind(wxEVT_RIGHT_DOWN, &CMarlo_UtilityDlg::OnRightDown, this);
    // Controls that leave the cursor to their parent ask the panel; the frame answers for the
    // rest of the window.
    Panel->Bind(wxEVT_SET_CURSOR, &CMarlo_UtilityDlg::OnSetCursor, this);
    Bind(wxEVT_SET_CURSOR, &CMarlo_UtilityDlg::OnSetCursor, this);
}

void CMarlo_UtilityDlg::CarryOutMouseStep(MouseGesture before, const MouseStep& step) {
    CarryOut(MouseCommandResult(step, before, CurrentGesture(Mouse), Keys));
}

void CMarlo_UtilityDlg::OnMouseMove(wxMouseEvent& event) {
    const MouseGesture before = CurrentGesture(Mouse);
    CarryOutMouseStep(before, HandleMouseMove(Mouse, Keys, ViewScale, event.LeftIsDown(),
                                              event.GetX(), event.GetY()));
    event.Skip();
}

// A press is a command: it acts on the layout on screen, typed values included.
void CMarlo_UtilityDlg::OnLeftDown(wxMouseEvent& event) {
    RunCommand([&] {
        const MouseGesture before = CurrentGesture(Mouse);
        const MouseStep step =
            HandleLeftButtonDown(Mouse, Keys, ViewScale, event.GetX(), event.GetY());
        return MouseCommandResult(step, before, CurrentGesture(Mouse), Keys);
    });
    event.Skip();
}

void CMarlo_UtilityDlg::OnLeftUp(wxMouseEvent& event) {
    const MouseGesture before = CurrentGesture(Mouse);
    CarryOutMouseStep(before,
                      HandleLeftButtonUp(Mouse, Keys, ViewScale, event.GetX(), event.GetY()));
    event.Skip();
}

void CMarlo_UtilityDlg::OnRightDown(wxMouseEvent& event) {
    RunCommand([&] {
        const MouseGesture before = CurrentGesture(Mouse);
        const MouseStep step = HandleRightButtonDown(Mouse);
        return MouseCommandResult(step, before, CurrentGesture(Mouse), Keys);
    });
    event.Skip();
}

// Every cursor request gets the cursor of the current editing state; the toolkit's own choice
// does not run.
void CMarlo_UtilityDlg::OnSetCursor(wxSetCursorEvent& event) {
    event.SetCursor(CursorFor(Mouse.CursorKind));
}

}  // namespace marlo
