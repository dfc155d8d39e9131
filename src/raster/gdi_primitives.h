#pragma once

#include <cairo.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/colour.h"
#include "model/rect.h"

namespace marlo {

// Drawing primitives with the pixel rules legend authors' files were made with: a line colours
// its start and every pixel up to its end point but not the end point; rectangles cover left to
// right - 1 and top to bottom - 1; a wide pen is centred on its path; lines and shapes are not
// antialiased. All of them clip to the surface.
//
// The target is a CAIRO_FORMAT_RGB24 image surface together with a context on it. Primitives that
// write pixels directly flush and mark the surface themselves, so they mix freely with Cairo calls.
// Nothing is written outside clip; whoever narrows it clips the context to the same rectangle.
struct DrawTarget {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    Rect clip{0, 0, INT32_MAX, INT32_MAX};

    // The pixels a primitive may write: the surface within clip.
    Rect Writable() const { return Intersect(clip, Rect{0, 0, width, height}); }
};

// Our 0x00BBGGRR colour as the surface's native 0xAARRGGBB pixel.
inline uint32_t PixelOf(Colour c) {
    return 0xFF000000u | (static_cast<uint32_t>(RedOf(c)) << 16) |
           (static_cast<uint32_t>(GreenOf(c)) << 8) | BlueOf(c);
}

// Writes single pixels straight into the surface; Cairo drawing waits until it is gone.
class PixelWriter {
public:
    explicit PixelWriter(const DrawTarget& target);
    ~PixelWriter();
    PixelWriter(const PixelWriter&) = delete;
    PixelWriter& operator=(const PixelWriter&) = delete;

    // Pixels outside the surface or the target's clip are ignored.
    void Set(int32_t x, int32_t y, uint32_t pixel) const {
        if (x >= bounds_.left && y >= bounds_.top && x < bounds_.right && y < bounds_.bottom)
            reinterpret_cast<uint32_t*>(data_ + static_cast<ptrdiff_t>(y) * stride_)[x] = pixel;
    }

private:
    cairo_surface_t* surface_;
    unsigned char* data_;
    int stride_;
    Rect bounds_;
};

// Pixel at (x, y) as 0x00BBGGRR; 0 outside the surface. For tests and checks.
Colour PixelAt(const DrawTarget& target, int32_t x, int32_t y);

// The rectangle painted in the colour, ignoring pen and brush.
void FillSolidRect(const DrawTarget& target, const Rect& r, Colour colour);

void SetPixel(const DrawTarget& target, int32_t x, int32_t y, Colour colour);

// One-pixel solid line from (x0, y0) towards (x1, y1), the end point excluded.
void DrawLine(const DrawTarget& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
              Colour colour);

// Rectangle (left, top, right, bottom) filled with a solid brush (none when brushColour is empty)
// and outlined with a solid pen of penWidth (0 means 1) centred on the outline; corners are
// quarter ellipses of ellipseWidth x ellipseHeight (0 for square corners).
void DrawRoundRect(const DrawTarget& target, const Rect& r, int32_t ellipseWidth,
                   int32_t ellipseHeight, int32_t penWidth, Colour penColour,
                   std::optional<Colour> brushColour);

// Rectangle with a one-pixel outline whose inside carries 45-degree hatch lines rising to the right
// on the 8 x 8 pattern aligned to the surface origin; the gaps are left as they are.
void DrawHatchedRect(const DrawTarget& target, const Rect& r, Colour outlineColour,
                     Colour hatchColour);

// The whole picture stretched onto (x, y, width, height) by nearest-neighbour sampling of pixel
// centres, blended by its alpha.
void DrawPictureStretched(const DrawTarget& target, cairo_surface_t* picture, int32_t x, int32_t y,
                          int32_t width, int32_t height);

// The same sampling, storing the picture's pixels (alpha included) instead of blending them; for
// making scaled copies of pictures. The target may be ARGB32.
void CopyPictureStretched(const DrawTarget& target, cairo_surface_t* picture, int32_t x, int32_t y,
                          int32_t width, int32_t height);

}  // namespace marlo
