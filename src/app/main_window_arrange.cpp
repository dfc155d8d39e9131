/*
 * Lets the user add a grid of keys through a modal dialog while the planned keys are outlined on
 * the canvas. Each change of request in the dialog plans the grid and stores its key areas in
 * GridPreview, which the paint pass then draws.
 */
#include <wx/panel.h>

#include <cairo.h>

#include "app/add_key_grid_dialog.h"
#include "app/main_window.h"
#include "model/geometry.h"

namespace marlo {

CommandResult CMarlo_UtilityDlg::AddKeyGridFromDialog() {
    AddKeyGridDialog dialog(this, SelectionBounds(Keys), [this](const KeyGridRequest& request) {
        ShowGridPreview(PlanKeyGrid(request).Keys);
    });
    const int answer = dialog.ShowModal();
    // Cleared whatever the answer, so a cancelled dialog leaves no outlines behind.
    ShowGridPreview({});
    if (answer != wxID_OK)
        return {};
    return AddKeyGridCommand(Keys, ViewScale, dialog.Request());
}

void CMarlo_UtilityDlg::ShowGridPreview(const std::vector<MmArea>& keys) {
    // An unchanged plan causes no repaint.
    if (keys == GridPreview)
        return;
    GridPreview = keys;
    Panel->RefreshRect(ScaledRect(ViewScale.CanvasRect), false);
}

// Outlines where the grid's keys would go, over the keys already there, in the pixel rectangles
// the keys would have.
void CMarlo_UtilityDlg::PaintGridPreview(cairo_t* cr) {
    if (GridPreview.empty())
        return;
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1.0);
    const double dash[] = {4.0, 2.0};
    cairo_set_dash(cr, dash, 2, 0.0);
    KeyInfo key;
    for (const MmArea& area : GridPreview) {
        SetKeyRect(key, ViewScale, area.X, area.Y, area.Width, area.Height);
        const Rect& r = key.DialogRect;
        // The half-pixel offsets put the one-pixel line on pixel centres, so with antialiasing off
        // it stays crisp inside the key's rectangle.
        cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, double(r.Width() - 1),
                        double(r.Height() - 1));
    }
    cairo_set_source_rgba(cr, 0.0, 0.47, 0.84, 0.15);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.0, 0.47, 0.84);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace marlo
