#include <wx/cursor.h>
#include <wx/panel.h>

#include <array>

#include "app/main_window.h"
#include "canvas/mouse_editing.h"

namespace marlo {

namespace {

// The seven cursors, made once the toolkit is up and reused for every mouse step.
const wxCursor& CursorFor(MouseCursor kind) {
    static const std::array<wxCursor, 7> cursors = {
        wxCursor(wxCURSOR_ARROW),    wxCursor(wxCURSOR_CROSS),  wxCursor(wxCURSOR_SIZENWSE),
        wxCursor(wxCURSOR_SIZENESW), wxCursor(wxCURSOR_SIZEWE), wxCursor(wxCURSOR_SIZENS),
        wxCursor(wxCURSOR_SIZING),
    };
    const auto index = static_cast<size_t>(kind);
    return index < cursors.size() ? cursors[index] : cursors[0];
}

}  // namespace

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

// "Add Key" found a free slot: the next left press in the keyboard area places a key.
void CMarlo_UtilityDlg::ArmKeyPlacement() {
    marlo::ArmKeyPlacement(Mouse);
}

void CMarlo_UtilityDlg::CarryOutMouseResult(const MouseEditingResult& result) {
    if (result.Redraw)
        RedrawCanvas();
    if (result.BuildKeyGrid)
        BuildKeyGrid();
    if (result.RefreshKeyGrid)
        RefreshKeyGrid();
    if (result.ShowSettingsGrid)
        ShowSettingsGrid();
    // Set on the frame and the panel as well, so the new cursor shows at once rather than at the
    // toolkit's next cursor request; children without a cursor of their own inherit it.
    const wxCursor& cursor = CursorFor(result.Cursor);
    SetCursor(cursor);
    Panel->SetCursor(cursor);
}

void CMarlo_UtilityDlg::OnMouseMove(wxMouseEvent& event) {
    CarryOutMouseResult(
        HandleMouseMove(Mouse, Keys, ViewScale, event.LeftIsDown(), event.GetX(), event.GetY()));
    event.Skip();
}

void CMarlo_UtilityDlg::OnLeftDown(wxMouseEvent& event) {
    CarryOutMouseResult(HandleLeftButtonDown(Mouse, Keys, ViewScale, event.GetX(), event.GetY()));
    event.Skip();
}

void CMarlo_UtilityDlg::OnLeftUp(wxMouseEvent& event) {
    CarryOutMouseResult(HandleLeftButtonUp(Mouse, Keys, ViewScale, event.GetX(), event.GetY()));
    event.Skip();
}

void CMarlo_UtilityDlg::OnRightDown(wxMouseEvent& event) {
    CarryOutMouseResult(HandleRightButtonDown(Mouse));
    event.Skip();
}

// Every cursor request gets the cursor of the current editing state; the toolkit's own choice
// does not run.
void CMarlo_UtilityDlg::OnSetCursor(wxSetCursorEvent& event) {
    event.SetCursor(CursorFor(Mouse.CursorKind));
}

}  // namespace marlo
