#include <wx/panel.h>

#include "app/main_window.h"

namespace marlo {

// Mouse editing on the canvas. Points arrive in panel coordinates, which are client pixels.
void CMarlo_UtilityDlg::BindMouseEvents() {
    Panel->Bind(wxEVT_MOTION, &CMarlo_UtilityDlg::OnMouseMove, this);
    Panel->Bind(wxEVT_LEFT_DOWN, &CMarlo_UtilityDlg::OnLeftDown, this);
    Panel->Bind(wxEVT_LEFT_UP, &CMarlo_UtilityDlg::OnLeftUp, this);
    Panel->Bind(wxEVT_RIGHT_DOWN, &CMarlo_UtilityDlg::OnRightDown, this);
    Panel->Bind(wxEVT_SET_CURSOR, &CMarlo_UtilityDlg::OnSetCursor, this);
}

// "Add Key" found a free slot: the next left press in the keyboard area places a key.
void CMarlo_UtilityDlg::ArmKeyPlacement() {
    Mouse.AddKeyMode = 1;
    Mouse.AddKeySizing = 0;
}

void CMarlo_UtilityDlg::OnMouseMove(wxMouseEvent& event) {
    event.Skip();
}

void CMarlo_UtilityDlg::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
}

void CMarlo_UtilityDlg::OnLeftUp(wxMouseEvent& event) {
    event.Skip();
}

void CMarlo_UtilityDlg::OnRightDown(wxMouseEvent& event) {
    event.Skip();
}

void CMarlo_UtilityDlg::OnSetCursor(wxSetCursorEvent& event) {
    event.Skip();
}

}  // namespace marlo
