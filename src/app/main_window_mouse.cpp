#include <wx/cursor.h>
#include <wx/panel.h>

#include <algorithm>
#include <optional>

#include "app/main_window.h"
#include "editing/mouse_editing.h"
#include "model/geometry.h"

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
    // The canvas holds no toolkit focus (the arrow keys must keep reaching the focused control),
    // so it counts as focused from a press on it until a control takes the focus.
    Panel->Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
        CanvasFocused = false;
        event.Skip();
    });
}

void CMarlo_UtilityDlg::CarryOutMouseStep(MouseGesture before, const MouseStep& step) {
    CarryOut(MouseCommandResult(step, before, CurrentGesture(Mouse), Keys));
    RefreshRubberBand();
    RefreshSnapGuides();
}

// The snap guides are drawn across the keyboard area on screen only.
void CMarlo_UtilityDlg::RefreshSnapGuides() {
    const std::pair<std::optional<int64_t>, std::optional<int64_t>> guides{Mouse.GuideX,
                                                                           Mouse.GuideY};
    if (guides == PaintedGuides)
        return;
    PaintedGuides = guides;
    Panel->RefreshRect(ScaledRect(ViewScale.CanvasRect), false);
}

void CMarlo_UtilityDlg::PaintSnapGuides(cairo_t* cr) {
    if (!Mouse.GuideX && !Mouse.GuideY)
        return;
    // A line in half millimetres, in client pixels: halfway between its two whole millimetres.
    const auto at = [this](int64_t half, bool across) {
        KeyInfo probe;
        const auto mm = [](int64_t v) {
            return static_cast<int32_t>(std::clamp<int64_t>(v, 0, 1000));
        };
        SetKeyRect(probe, ViewScale, mm(half / 2), mm(half / 2), 1, 1);
        const double low = across ? probe.DialogRect.left : probe.DialogRect.top;
        SetKeyRect(probe, ViewScale, mm((half + 1) / 2), mm((half + 1) / 2), 1, 1);
        const double high = across ? probe.DialogRect.left : probe.DialogRect.top;
        return (low + high) / 2.0;
    };
    const Rect& area = ViewScale.KeyboardArea;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1.0, 0.0, 1.0);
    cairo_set_line_width(cr, 1.0);
    if (Mouse.GuideX) {
        const double x = at(*Mouse.GuideX, true) + 0.5;
        cairo_move_to(cr, x, area.top);
        cairo_line_to(cr, x, area.bottom);
    }
    if (Mouse.GuideY) {
        const double y = at(*Mouse.GuideY, false) + 0.5;
        cairo_move_to(cr, area.left, y);
        cairo_line_to(cr, area.right, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

std::optional<Rect> CMarlo_UtilityDlg::RubberBand() const {
    if (!Mouse.SelectingBand)
        return std::nullopt;
    return Rect{std::min(Mouse.BandStartX, Mouse.BandEndX),
                std::min(Mouse.BandStartY, Mouse.BandEndY),
                std::max(Mouse.BandStartX, Mouse.BandEndX) + 1,
                std::max(Mouse.BandStartY, Mouse.BandEndY) + 1};
}

// The band is drawn over the canvas on screen only; its old and new places are painted again.
void CMarlo_UtilityDlg::RefreshRubberBand() {
    const std::optional<Rect> before = PaintedBand;
    PaintedBand = RubberBand();
    if (before == PaintedBand)
        return;
    for (const std::optional<Rect>& band : {before, PaintedBand}) {
        if (band)
            Panel->RefreshRect(
                ScaledRect(Rect{band->left - 1, band->top - 1, band->right + 1, band->bottom + 1}),
                false);
    }
}

void CMarlo_UtilityDlg::PaintRubberBand(cairo_t* cr) {
    const std::optional<Rect> band = RubberBand();
    if (!band)
        return;
    cairo_save(cr);
    cairo_rectangle(cr, band->left + 0.5, band->top + 0.5, static_cast<double>(band->Width() - 1),
                    static_cast<double>(band->Height() - 1));
    cairo_set_source_rgba(cr, 0.0, 0.47, 0.84, 0.15);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.0, 0.47, 0.84);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void CMarlo_UtilityDlg::OnMouseMove(wxMouseEvent& event) {
    Mouse.SnapSuspended = event.AltDown();
    const MouseGesture before = CurrentGesture(Mouse);
    CarryOutMouseStep(before, HandleMouseMove(Mouse, Keys, ViewScale, event.LeftIsDown(),
                                              event.GetX(), event.GetY()));
    event.Skip();
}

// A press is a command: it acts on the layout on screen, typed values included.
void CMarlo_UtilityDlg::OnLeftDown(wxMouseEvent& event) {
    CanvasFocused = true;
    Mouse.SnapSuspended = event.AltDown();
    RunCommand([&] {
        const MouseGesture before = CurrentGesture(Mouse);
        const MouseStep step =
            HandleLeftButtonDown(Mouse, Keys, ViewScale, event.GetX(), event.GetY(),
                                 event.ShiftDown() || event.ControlDown());
        return MouseCommandResult(step, before, CurrentGesture(Mouse), Keys);
    });
    RefreshRubberBand();
    RefreshSnapGuides();
    event.Skip();
}

void CMarlo_UtilityDlg::OnLeftUp(wxMouseEvent& event) {
    Mouse.SnapSuspended = event.AltDown();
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
