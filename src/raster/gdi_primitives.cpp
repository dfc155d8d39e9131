#include "raster/gdi_primitives.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace marlo {
namespace {

uint32_t* Row(const DrawTarget& target, int32_t y) {
    unsigned char* data = cairo_image_surface_get_data(target.surface);
    const int stride = cairo_image_surface_get_stride(target.surface);
    return reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
}

void SetSourceColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

// Cairo coordinate of the path through pixel column or row c for a pen of this width: pixel
// centres for odd widths, pixel edges for even ones, so the pen's edges fall on whole pixels.
double PathCoordinate(int32_t c, int32_t penWidth) {
    return static_cast<double>(c) + ((penWidth % 2) != 0 ? 0.5 : 0.0);
}

void RoundRectPath(cairo_t* cr, double left, double top, double right, double bottom, double rx,
                   double ry) {
    if (rx <= 0.0 || ry <= 0.0) {
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        return;
    }
    auto corner = [cr, rx, ry](double cx, double cy, double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0.0, 0.0, 1.0, from, to);
        cairo_restore(cr);
    };
    constexpr double kHalfPi = 1.5707963267948966;
    cairo_new_sub_path(cr);
    corner(right - rx, top + ry, -kHalfPi, 0.0);
    corner(right - rx, bottom - ry, 0.0, kHalfPi);
    corner(left + rx, bottom - ry, kHalfPi, 2.0 * kHalfPi);
    corner(left + rx, top + ry, 2.0 * kHalfPi, 3.0 * kHalfPi);
    cairo_close_path(cr);
}

}  // namespace

PixelWriter::PixelWriter(const DrawTarget& target)
    : surface_(target.surface),
      data_(nullptr),
      stride_(cairo_image_surface_get_stride(target.surface)),
      bounds_(target.Writable()) {
    cairo_surface_flush(surface_);
    data_ = cairo_image_surface_get_data(surface_);
}

PixelWriter::~PixelWriter() {
    cairo_surface_mark_dirty(surface_);
}

Colour PixelAt(const DrawTarget& target, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= target.width || y >= target.height)
        return 0;
    cairo_surface_flush(target.surface);
    const uint32_t p = Row(target, y)[x];
    return MakeColour(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                      static_cast<uint8_t>(p));
}

void FillSolidRect(const DrawTarget& target, const Rect& r, Colour colour) {
    const Rect area = Intersect(r, target.Writable());
    const int32_t left = area.left;
    const int32_t top = area.top;
    const int32_t right = area.right;
    const int32_t bottom = area.bottom;
    if (right <= left || bottom <= top)
        return;
    PixelWriter access(target);
    const uint32_t pixel = PixelOf(colour);
    for (int32_t y = top; y < bottom; ++y)
        std::fill(Row(target, y) + left, Row(target, y) + right, pixel);
}

void SetPixel(const DrawTarget& target, int32_t x, int32_t y, Colour colour) {
    PixelWriter access(target);
    access.Set(x, y, PixelOf(colour));
}

void DrawLine(const DrawTarget& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
              Colour colour) {
    PixelWriter access(target);
    const uint32_t pixel = PixelOf(colour);
    // Horizontal and vertical lines (all but the corner mark's diagonal) are clipped first, so a
    // rectangle far beyond the surface costs nothing.
    if (y0 == y1 || x0 == x1) {
        const bool horizontal = y0 == y1;
        const int64_t from = horizontal ? x0 : y0;
        const int64_t to = horizontal ? x1 : y1;
        // Covered: from up to but not including to, in either direction.
        int64_t low = from <= to ? from : to + 1;
        int64_t high = from <= to ? to - 1 : from;
        const Rect writable = target.Writable();
        low = std::max<int64_t>(low, horizontal ? writable.left : writable.top);
        high = std::min<int64_t>(high, (horizontal ? writable.right : writable.bottom) - 1);
        for (int64_t i = low; i <= high; ++i) {
            if (horizontal)
                access.Set(static_cast<int32_t>(i), y0, pixel);
            else
                access.Set(x0, static_cast<int32_t>(i), pixel);
        }
        return;
    }
    // Bresenham in 64 bits; the step that would reach the end point stops the line.
    int64_t x = x0;
    int64_t y = y0;
    const int64_t dx = std::llabs(static_cast<int64_t>(x1) - x0);
    const int64_t dy = -std::llabs(static_cast<int64_t>(y1) - y0);
    const int64_t sx = x0 < x1 ? 1 : -1;
    const int64_t sy = y0 < y1 ? 1 : -1;
    int64_t err = dx + dy;
    const int64_t steps = std::max(dx, -dy);
    for (int64_t i = 0; i < steps; ++i) {
        access.Set(static_cast<int32_t>(x), static_cast<int32_t>(y), pixel);
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void DrawRoundRect(const DrawTarget& target, const Rect& r, int32_t ellipseWidth,
                   int32_t ellipseHeight, int32_t penWidth, Colour penColour,
                   std::optional<Colour> brushColour) {
    if (r.IsEmpty())
        return;
    // Pens and corners wider than a million pixels are drawn as a million pixels: far beyond any
    // surface, and it keeps every coordinate Cairo meets inside its fixed-point range.
    constexpr int32_t kWidest = 1 << 20;
    const int32_t pen = std::clamp(penWidth, 1, kWidest);
    ellipseWidth = std::clamp(ellipseWidth, 0, kWidest);
    ellipseHeight = std::clamp(ellipseHeight, 0, kWidest);
    // Sides far beyond the surface are brought near it: past the pen and the corner nothing of
    // them shows, and Cairo's fixed-point coordinates stay in range.
    const int64_t margin = static_cast<int64_t>(pen) + std::max(ellipseWidth, ellipseHeight) + 2;
    if (static_cast<int64_t>(r.right) + margin < 0 || static_cast<int64_t>(r.bottom) + margin < 0 ||
        r.left - margin > target.width || r.top - margin > target.height)
        return;
    Rect near = r;
    near.left = static_cast<int32_t>(std::max<int64_t>(r.left, -margin));
    near.top = static_cast<int32_t>(std::max<int64_t>(r.top, -margin));
    near.right = static_cast<int32_t>(std::min<int64_t>(r.right, target.width + margin));
    near.bottom = static_cast<int32_t>(std::min<int64_t>(r.bottom, target.height + margin));
    cairo_t* cr = target.cr;
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // The outline runs through the first and last covered column and row.
    const double left = PathCoordinate(near.left, pen);
    const double top = PathCoordinate(near.top, pen);
    const double right = PathCoordinate(near.right - 1, pen);
    const double bottom = PathCoordinate(near.bottom - 1, pen);
    const double rx = std::min<double>(ellipseWidth, right - left) / 2.0;
    const double ry = std::min<double>(ellipseHeight, bottom - top) / 2.0;
    RoundRectPath(cr, left, top, right, bottom, rx, ry);
    if (brushColour) {
        SetSourceColour(cr, *brushColour);
        cairo_fill_preserve(cr);
    }
    SetSourceColour(cr, penColour);
    cairo_set_line_width(cr, pen);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawHatchedRect(const DrawTarget& target, const Rect& r, Colour outlineColour,
                     Colour hatchColour) {
    if (r.IsEmpty())
        return;
    DrawLine(target, r.left, r.top, r.right - 1, r.top, outlineColour);
    DrawLine(target, r.right - 1, r.top, r.right - 1, r.bottom - 1, outlineColour);
    DrawLine(target, r.right - 1, r.bottom - 1, r.left, r.bottom - 1, outlineColour);
    DrawLine(target, r.left, r.bottom - 1, r.left, r.top, outlineColour);
    if (r.Width() == 1 || r.Height() == 1)
        SetPixel(target, r.right - 1, r.bottom - 1, outlineColour);
    const Rect writable = target.Writable();
    const int32_t left = std::max(r.left + 1, writable.left);
    const int32_t top = std::max(r.top + 1, writable.top);
    const int32_t right = std::min(r.right - 1, writable.right);
    const int32_t bottom = std::min(r.bottom - 1, writable.bottom);
    if (right <= left || bottom <= top)
        return;
    PixelWriter access(target);
    const uint32_t pixel = PixelOf(hatchColour);
    for (int32_t y = top; y < bottom; ++y) {
        // Hatch pixels are those with x + y = 7 modulo 8.
        int32_t x = left + ((7 - (left + y) % 8) + 8) % 8;
        for (; x < right; x += 8)
            access.Set(x, y, pixel);
    }
}

namespace {

// A premultiplied picture of the destination's size composited over the opaque canvas inside area.
// Cairo's OVER rounds each channel as src + round(dst x (255 - alpha) / 255), which is the canvas's
// blend, and does it with vector instructions.
void BlendPictureOneToOne(const DrawTarget& target, cairo_surface_t* picture, int32_t x, int32_t y,
                          const Rect& area) {
    cairo_t* cr = target.cr != nullptr ? target.cr : cairo_create(target.surface);
    cairo_save(cr);
    cairo_rectangle(cr, area.left, area.top, area.Width(), area.Height());
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The picture's origin may lie far outside the surface; the pattern matrix takes it as a
    // translation in double precision, whatever Cairo's fixed-point range for paths.
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture);
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, -static_cast<double>(x), -static_cast<double>(y));
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    if (cr != target.cr)
        cairo_destroy(cr);
}

void StretchPicture(const DrawTarget& target, cairo_surface_t* picture, int32_t x, int32_t y,
                    int32_t width, int32_t height, bool blend) {
    if (picture == nullptr || width <= 0 || height <= 0)
        return;
    const int pw = cairo_image_surface_get_width(picture);
    const int ph = cairo_image_surface_get_height(picture);
    const cairo_format_t format = cairo_image_surface_get_format(picture);
    if (pw <= 0 || ph <= 0 || (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32))
        return;
    const Rect writable = target.Writable();
    const int64_t left = std::max<int64_t>(x, writable.left);
    const int64_t top = std::max<int64_t>(y, writable.top);
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + width, writable.right);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + height, writable.bottom);
    if (right <= left || bottom <= top)
        return;
    const bool opaque = format == CAIRO_FORMAT_RGB24;
    const bool identity = static_cast<int64_t>(width) == pw && static_cast<int64_t>(height) == ph;
    if (blend && !opaque && identity) {
        BlendPictureOneToOne(target, picture, x, y,
                             Rect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                                  static_cast<int32_t>(right), static_cast<int32_t>(bottom)});
        return;
    }

    // Nearest neighbour at pixel centres: destination pixel d samples source pixel
    // floor((d - origin + 0.5) x source size / destination size).
    auto sample = [](int64_t offset, int64_t destSize, int sourceSize) {
        const auto s = static_cast<int64_t>((static_cast<double>(offset) + 0.5) * sourceSize /
                                            static_cast<double>(destSize));
        return static_cast<int>(std::clamp<int64_t>(s, 0, sourceSize - 1));
    };
    std::vector<int> columns(static_cast<size_t>(right - left));
    for (int64_t dx = left; dx < right; ++dx)
        columns[static_cast<size_t>(dx - left)] = sample(dx - x, width, pw);

    cairo_surface_flush(picture);
    const unsigned char* source = cairo_image_surface_get_data(picture);
    const int sourceStride = cairo_image_surface_get_stride(picture);
    PixelWriter writer(target);
    for (int64_t dy = top; dy < bottom; ++dy) {
        const auto* src = reinterpret_cast<const uint32_t*>(
            source + static_cast<ptrdiff_t>(sample(dy - y, height, ph)) * sourceStride);
        uint32_t* dst = Row(target, static_cast<int32_t>(dy)) + left;
        if (!blend || opaque) {
            // Opaque pictures already carry 0xFF in their unused byte.
            if (identity) {
                std::copy_n(src + columns.front(), columns.size(), dst);
                continue;
            }
            const uint32_t fill = opaque ? 0xFF000000u : 0u;
            for (size_t i = 0; i < columns.size(); ++i)
                dst[i] = fill | src[columns[i]];
            continue;
        }
        // Premultiplied source over the opaque canvas.
        for (size_t i = 0; i < columns.size(); ++i) {
            const uint32_t p = src[columns[i]];
            const uint32_t alpha = p >> 24;
            if (alpha == 0)
                continue;
            const uint32_t keep = 255 - alpha;
            const uint32_t d = dst[i];
            auto channel = [&](int shift) {
                const uint32_t value =
                    ((p >> shift) & 0xFF) + (((d >> shift) & 0xFF) * keep + 127) / 255;
                return std::min<uint32_t>(value, 255) << shift;
            };
            dst[i] = 0xFF000000u | channel(16) | channel(8) | channel(0);
        }
    }
}

}  // namespace

void DrawPictureStretched(const DrawTarget& target, cairo_surface_t* picture, int32_t x, int32_t y,
                          int32_t width, int32_t height) {
    StretchPicture(target, picture, x, y, width, height, true);
}

void CopyPictureStretched(const DrawTarget& target, cairo_surface_t* picture, int32_t x, int32_t y,
                          int32_t width, int32_t height) {
    StretchPicture(target, picture, x, y, width, height, false);
}

}  // namespace marlo
