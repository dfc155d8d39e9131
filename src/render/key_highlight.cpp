#include "render/key_highlight.h"

#include <algorithm>

#include "model/design_units.h"

namespace marlo {

namespace {

constexpr double kWashAlpha = 0.45;
constexpr double kOutlineWidth = 3.0;

double Channel(Colour colour, int shift) {
    return static_cast<double>((colour >> shift) & 0xFF) / 255.0;
}

}  // namespace

void DrawKeyHighlights(cairo_t* cr, const KeyTable& table, std::span<const int> slots,
                       const Scale& scale) {
    if (cr == nullptr || slots.empty() || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return;
    const int64_t width = scale.CanvasRect.Width();
    const int64_t height = scale.CanvasRect.Height();
    const int64_t offX = int64_t{scale.KeyboardArea.left} - scale.CanvasRect.left;
    const int64_t offY = int64_t{scale.KeyboardArea.top} - scale.CanvasRect.top;
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const double red = Channel(kKeyHighlightColour, 0);
    const double green = Channel(kKeyHighlightColour, 8);
    const double blue = Channel(kKeyHighlightColour, 16);
    for (const int slot : slots) {
        if (slot < 0 || slot >= kSlotCount || IsFreeSlot(table, slot))
            continue;
        const Rect& r = table[slot].AreaRect;
        // Clipped to the surface in 64 bits, so keys far beyond it cost nothing and cannot
        // overflow.
        const int64_t left = std::clamp<int64_t>(r.left + offX, 0, width);
        const int64_t top = std::clamp<int64_t>(r.top + offY, 0, height);
        const int64_t right = std::clamp<int64_t>(r.right + offX, 0, width);
        const int64_t bottom = std::clamp<int64_t>(r.bottom + offY, 0, height);
        if (right <= left || bottom <= top)
            continue;
        const double w = static_cast<double>(right - left);
        const double h = static_cast<double>(bottom - top);
        cairo_rectangle(cr, static_cast<double>(left), static_cast<double>(top), w, h);
        cairo_set_source_rgba(cr, red, green, blue, kWashAlpha);
        cairo_fill(cr);
        // The outline lies inside the key, on whole pixels.
        const double inset = kOutlineWidth / 2.0;
        if (w > kOutlineWidth && h > kOutlineWidth) {
            cairo_rectangle(cr, static_cast<double>(left) + inset, static_cast<double>(top) + inset,
                            w - kOutlineWidth, h - kOutlineWidth);
            cairo_set_line_width(cr, kOutlineWidth);
            cairo_set_source_rgb(cr, red, green, blue);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace marlo
