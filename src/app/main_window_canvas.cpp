#include <wx/dcclient.h>
#include <wx/panel.h>

#include <cmath>
#include <cstdlib>

#include "app/main_window.h"
#include "model/geometry.h"
#include "render/legend_pixels.h"

namespace marlo {
namespace {

// The window's content scale (2 at GDK_SCALE=2), or 1 when it is not a whole number above 1: the
// canvas is then rendered at the client size itself.
int DevicePixelsPerPixel(const wxWindow& window) {
    const double factor = window.GetContentScaleFactor();
    const int whole = static_cast<int>(std::lround(factor));
    return whole > 1 && std::abs(factor - whole) < 1e-6 ? whole : 1;
}

// The scale of the canvas at device pixels: the client size the window was laid out with, times
// the content scale.
Scale DeviceScale(const Scale& viewScale, int factor) {
    const auto clientWidth = static_cast<int32_t>(std::lround(viewScale.ScaleX * 1150.0));
    const auto clientHeight = static_cast<int32_t>(std::lround(viewScale.ScaleY * 698.0));
    return ComputeScale(clientWidth * factor, clientHeight * factor);
}

}  // namespace

// Renders the canvas off-screen (the renderer draws again only what changed since its last
// frame); the paint handler puts the changed part on screen, since GTK lets a window draw only
// while it paints. On a scaled display the canvas is rendered at device pixels, the keys' pixel
// rectangles recomputed for that scale and their legends, borders and corners scaled with it, so
// the screen shows the proportions of the sheet and grid dots and legends stay sharp.
void CMarlo_UtilityDlg::RedrawCanvas() {
    const int factor = DevicePixelsPerPixel(*Panel);
    Rect changed;
    if (factor == 1) {
        Renderer.RenderCanvas(Keys, Keyboard, ViewScale);
        changed = Renderer.ChangedArea();
    } else {
        const Scale deviceScale = DeviceScale(ViewScale, factor);
        KeyTable deviceKeys = Keys;
        for (KeyInfo& key : deviceKeys.Keys) {
            SetKeyRect(key, deviceScale, key.X, key.Y, key.Width, key.Height);
            ScaleLegendPixels(key, factor);
        }
        Renderer.RenderCanvas(deviceKeys, Keyboard, deviceScale);
        const Rect device = Renderer.ChangedArea();
        // Back to client pixels, rounded outwards.
        changed = Rect{device.left / factor, device.top / factor,
                       (device.right + factor - 1) / factor, (device.bottom + factor - 1) / factor};
    }
    ++Redraws;
    FollowKeyValueClashes();
    if (changed.IsEmpty())
        return;
    const Rect& canvas = ViewScale.CanvasRect;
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
    const int factor = DevicePixelsPerPixel(*Panel);
    if (factor > 1) {
        // One surface pixel to one device pixel: the context's units become device pixels.
        const Rect device = DeviceScale(ViewScale, factor).CanvasRect;
        cairo_save(cr);
        cairo_scale(cr, 1.0 / factor, 1.0 / factor);
        cairo_set_source_surface(cr, picture, device.left, device.top);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    } else {
        cairo_set_source_surface(cr, picture, canvas.left, canvas.top);
        cairo_paint(cr);
    }
    // In client pixels, as the keys' rectangles are.
    PaintClashMarks(cr);
    PaintLitKeys(cr);
    PaintGridPreview(cr);
    PaintRubberBand(cr);
    PaintSnapGuides(cr);
    cairo_restore(cr);
}

}  // namespace marlo
