#include "render/key_highlight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "model/design_units.h"

namespace marlo {

namespace {

constexpr double kWashAlpha = 0.45;
constexpr double kOutlineWidth = 3.0;
constexpr double kClashOutlineWidth = 2.0;

double Channel(Colour colour, int shift) {
    return static_cast<double>((colour >> shift) & 0xFF) / 255.0;
}

// Where the key lies on the canvas as put on screen, clipped to the canvas: worked out in 64 bits,
// so keys far beyond the surface cost nothing and cannot overflow. Nothing for a free slot, a
// number outside 0..59 or a key wholly off the canvas.
std::optional<Rect> KeyOnCanvas(const KeyTable& table, int slot, const Scale& scale) {
    if (slot < 0 || slot >= kSlotCount || IsFreeSlot(table, slot))
        return std::nullopt;
    const int64_t width = scale.CanvasRect.Width();
    const int64_t height = scale.CanvasRect.Height();
    const int64_t offX = int64_t{scale.KeyboardArea.left} - scale.CanvasRect.left;
    const int64_t offY = int64_t{scale.KeyboardArea.top} - scale.CanvasRect.top;
    const Rect& r = table[slot].AreaRect;
    const int64_t left = std::clamp<int64_t>(r.left + offX, 0, width);
    const int64_t top = std::clamp<int64_t>(r.top + offY, 0, height);
    const int64_t right = std::clamp<int64_t>(r.right + offX, 0, width);
    const int64_t bottom = std::clamp<int64_t>(r.bottom + offY, 0, height);
    if (right <= left || bottom <= top)
        return std::nullopt;
    return Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                static_cast<int32_t>(bottom)};
}

void SetSourceColour(cairo_t* cr, Colour colour, double alpha = 1.0) {
    cairo_set_source_rgba(cr, Channel(colour, 0), Channel(colour, 8), Channel(colour, 16), alpha);
}

// A line of the given width along the inside of the box, on whole pixels; nothing where the box is
// too small to hold it.
void OutlineInside(cairo_t* cr, const Rect& box, double width) {
    const double w = static_cast<double>(box.Width());
    const double h = static_cast<double>(box.Height());
    if (w <= width || h <= width)
        return;
    const double inset = width / 2.0;
    cairo_rectangle(cr, box.left + inset, box.top + inset, w - width, h - width);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

void DrawKeyHighlights(cairo_t* cr, const KeyTable& table, std::span<const int> slots,
                       const Scale& scale) {
    if (cr == nullptr || slots.empty() || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (const int slot : slots) {
        const std::optional<Rect> box = KeyOnCanvas(table, slot, scale);
        if (!box)
            continue;
        cairo_rectangle(cr, box->left, box->top, static_cast<double>(box->Width()),
                        static_cast<double>(box->Height()));
        SetSourceColour(cr, kKeyHighlightColour, kWashAlpha);
        cairo_fill(cr);
        SetSourceColour(cr, kKeyHighlightColour);
        OutlineInside(cr, *box, kOutlineWidth);
    }
    cairo_restore(cr);
}

void DrawKeyClashMarks(cairo_t* cr, const KeyTable& table, std::span<const int> slots,
                       const Scale& scale) {
    if (cr == nullptr || slots.empty() || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    SetSourceColour(cr, kKeyClashColour);
    // A corner of about 3 mm, never more than half the key.
    const double corner = std::max(6.0, std::floor(static_cast<double>(scale.ScaleX) * 18.0));
    for (const int slot : slots) {
        const std::optional<Rect> box = KeyOnCanvas(table, slot, scale);
        if (!box)
            continue;
        const double left = box->left;
        const double top = box->top;
        const double w = static_cast<double>(box->Width());
        const double h = static_cast<double>(box->Height());
        const double side = std::min({corner, std::floor(w / 2), std::floor(h / 2)});
        cairo_move_to(cr, left + w - side, top);
        cairo_line_to(cr, left + w, top);
        cairo_line_to(cr, left + w, top + side);
        cairo_close_path(cr);
        cairo_fill(cr);
        OutlineInside(cr, *box, kClashOutlineWidth);
    }
    cairo_restore(cr);
}

}  // namespace marlo
