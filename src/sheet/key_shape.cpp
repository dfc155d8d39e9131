#include "sheet/key_shape.h"

#include <algorithm>
#include <cmath>

#include "model/design_units.h"

namespace marlo {
namespace {

// Far beyond the 181 x 69 mm surface, and well inside the range of every drawing layer's
// coordinates, in layout pixels.
constexpr double kReachPixels = 100000.0 * kPixelsPerMm;

double Held(double pixels) {
    return std::clamp(pixels, -kReachPixels, kReachPixels);
}

// Rectangles are worked out in layout pixels, where every edge is a whole or half pixel and so
// exact; a width is then never a rounding error above zero.
MmRect Inset(const MmRect& r, double by) {
    return MmRect{r.left + by, r.top + by, r.width - 2.0 * by, r.height - 2.0 * by};
}

MmRect InMm(const MmRect& pixels) {
    return MmRect{pixels.left * kMmPerLayoutPixel, pixels.top * kMmPerLayoutPixel,
                  pixels.width * kMmPerLayoutPixel, pixels.height * kMmPerLayoutPixel};
}

}  // namespace

KeyShape KeyShapeOf(const KeyInfo& key) {
    const double left = Held(static_cast<double>(key.X) * kPixelsPerMm);
    const double top = Held(static_cast<double>(key.Y) * kPixelsPerMm);
    const MmRect keyPixels{left, top,
                           Held((static_cast<double>(key.X) + key.Width) * kPixelsPerMm) - left,
                           Held((static_cast<double>(key.Y) + key.Height) * kPixelsPerMm) - top};
    const double thickness = Held(key.BorderThickness);
    const double corner = std::clamp<double>(key.RoundCornerRadius, 0.0, kReachPixels);

    KeyShape shape;
    MmRect path = keyPixels;
    if (thickness > 0.0) {
        shape.penMm = thickness * kMmPerLayoutPixel;
        path = Inset(keyPixels, thickness / 2.0);
    } else if (thickness < 0.0) {
        // A negative border moves the outline out of the key, drawn with the thinnest pen.
        shape.penMm = kHairlineMm;
        path = Inset(keyPixels, thickness / 2.0);
    }
    shape.key = InMm(keyPixels);
    shape.path = InMm(path);
    // Each corner is a quarter ellipse of the given width and height, never wider or higher than
    // the path.
    shape.cornerRxMm = std::clamp(path.width, 0.0, corner) / 2.0 * kMmPerLayoutPixel;
    shape.cornerRyMm = std::clamp(path.height, 0.0, corner) / 2.0 * kMmPerLayoutPixel;

    const MmRect picture = Inset(keyPixels, thickness);
    if (!picture.IsEmpty())
        shape.picture = InMm(picture);

    shape.outline = Inset(shape.path, -shape.penMm / 2.0);
    if (shape.cornerRxMm > 0.0 && shape.cornerRyMm > 0.0) {
        shape.outlineRxMm = shape.cornerRxMm + shape.penMm / 2.0;
        shape.outlineRyMm = shape.cornerRyMm + shape.penMm / 2.0;
    }
    return shape;
}

}  // namespace marlo
