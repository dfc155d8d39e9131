/*
 * Derives the drawing's scale factors and its two pixel rectangles from a client size. Each
 * rectangle's origin is scaled and truncated first, and its far edge is then the scaled extent
 * added to that truncated origin.
 */
#include "model/scale.h"

#include "model/design_units.h"
#include "model/truncate.h"

namespace marlo {
Scale ComputeScale(int32_t clientWidth, int32_t clientHeight) {
    Scale s;
    s.ScaleX = static_cast<float>(clientWidth) / static_cast<float>(kDesignWidth);
    s.ScaleY = static_cast<float>(clientHeight) / static_cast<float>(kDesignHeight);

    Rect& c = s.CanvasRect;
    c.left = TruncToInt32(s.ScaleX * static_cast<float>(kCanvasOriginX));
    c.top = TruncToInt32(s.ScaleY * static_cast<float>(kCanvasOriginY));
    // The scaled width is added to the already truncated left, so right keeps the truncated width.
    // For example, left 32 plus a scaled width of 100.6 gives 132.6, so right is 132.
    c.right =
        TruncToInt32(s.ScaleX * static_cast<float>(kCanvasWidth) + static_cast<float>(c.left));
    c.bottom =
        TruncToInt32(s.ScaleY * static_cast<float>(kCanvasHeight) + static_cast<float>(c.top));

    Rect& a = s.KeyboardArea;
    a.left = TruncToInt32(s.ScaleX * static_cast<float>(kAreaOriginX));
    a.top = TruncToInt32(s.ScaleY * static_cast<float>(kAreaOriginY));
    a.right = TruncToInt32(s.ScaleX * static_cast<float>(kAreaWidth) + static_cast<float>(a.left));
    a.bottom = TruncToInt32(s.ScaleY * static_cast<float>(kAreaHeight) + static_cast<float>(a.top));
    return s;
}

}  // namespace marlo
