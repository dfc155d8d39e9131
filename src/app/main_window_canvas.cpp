#include <wx/dcclient.h>
#include <wx/panel.h>

#include "app/main_window.h"

namespace marlo {

// Renders the canvas off-screen (the renderer draws again only what changed since its last
// frame); the paint handler puts the changed part on screen, since GTK lets a window draw only
// while it paints.
void CMarlo_UtilityDlg::RedrawCanvas() {
    const Rect& canvas = ViewScale.CanvasRect;
    Renderer.RenderCanvas(Keys, Keyboard, ViewScale);
    ++Redraws;
    const Rect changed = Renderer.ChangedArea();
    if (changed.IsEmpty())
        return;
    Panel->RefreshRect(ScaledRect(Rect{canvas.left + changed.left, canvas.top + changed.top,
                                       canvas.left + changed.right, canvas.top + changed.bottom}),
                       false);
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
    cairo_restore(cr);
}

}  // namespace marlo
