#include <wx/panel.h>

#include "app/main_window.h"
#include "model/colour.h"

namespace marlo {

namespace {

void SetSourceColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

// Stand-in drawing until the canvas renderer is wired: background, keyboard outline and the used
// keys as plain rectangles.
void RenderPlainCanvas(cairo_t* cr, const KeyTable& keys, const KeyboardSettings& settings,
                       const Scale& scale) {
    const Rect& canvas = scale.CanvasRect;
    const Rect& area = scale.KeyboardArea;
    SetSourceColour(cr, settings.BackgroundColor);
    cairo_paint(cr);
    const double offX = area.left - canvas.left;
    const double offY = area.top - canvas.top;
    cairo_set_line_width(cr, 1.0);
    SetSourceColour(cr, 0xFF8080);
    cairo_rectangle(cr, offX + 0.5, offY + 0.5, area.Width() - 1, area.Height() - 1);
    cairo_stroke(cr);
    for (const KeyInfo& key : keys.Keys) {
        if (key.AreaRect.IsEmpty())
            continue;
        const Rect& r = key.AreaRect;
        SetSourceColour(cr, key.FillColor);
        cairo_rectangle(cr, offX + r.left, offY + r.top, r.Width(), r.Height());
        cairo_fill_preserve(cr);
        SetSourceColour(cr, key.Selected ? 0xFF0000 : key.BorderColor);
        cairo_stroke(cr);
    }
}

}  // namespace

void CMarlo_UtilityDlg::RedrawCanvas() {
    const Rect& canvas = ViewScale.CanvasRect;
    if (canvas.IsEmpty())
        return;
    CanvasImage.reset(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, canvas.Width(), canvas.Height()));
    cairo_t* cr = cairo_create(CanvasImage.get());
    RenderPlainCanvas(cr, Keys, Keyboard, ViewScale);
    cairo_destroy(cr);
    ++Redraws;
    Panel->RefreshRect(wxRect(canvas.left, canvas.top, canvas.Width(), canvas.Height()), false);
}

}  // namespace marlo
