#include <wx/dcclient.h>
#include <wx/panel.h>

#include "app/main_window.h"

namespace marlo {

// Renders the whole canvas off-screen; the paint handler puts it on screen, since GTK lets a
// window draw only while it paints.
void CMarlo_UtilityDlg::RedrawCanvas() {
    const Rect& canvas = ViewScale.CanvasRect;
    Renderer.RenderCanvas(Keys, Keyboard, ViewScale);
    ++Redraws;
    Panel->RefreshRect(ScaledRect(canvas), false);
}

void CMarlo_UtilityDlg::OnPaintCanvas(wxPaintEvent&) {
    wxPaintDC dc(Panel);
    cairo_surface_t* picture = Renderer.Surface();
    auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    if (picture == nullptr || cr == nullptr)
        return;
    const Rect& canvas = ViewScale.CanvasRect;
    cairo_save(cr);
    cairo_rectangle(cr, canvas.left, canvas.top, canvas.Width(), canvas.Height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, picture, canvas.left, canvas.top);
    cairo_paint(cr);
    PaintLitKeys(cr);
    cairo_restore(cr);
}

}  // namespace marlo
