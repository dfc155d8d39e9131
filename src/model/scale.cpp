#include "model/scale.h"

#include "model/design_units.h"
#include "model/truncate.h"

namespace marlo {
namespace {

// Single-precision value to int32, truncating toward zero.
int32_t Trunc(float v) {
    return TruncToInt32(v);
}

}  // namespace

Scale ComputeScale(int32_t clientWidth, int32_t clientHeight) {
    return ScaleFromFactors(static_cast<float>(clientWidth) / static_cast<float>(kDesignWidth),
                            static_cast<float>(clientHeight) / static_cast<float>(kDesignHeight));
}

Scale ScaleFromFactors(float scaleX, float scaleY) {
    Scale s;
    s.ScaleX = scaleX;
    s.ScaleY = scaleY;

    Rect& c = s.CanvasRect;
    c.left = Trunc(s.ScaleX * static_cast<float>(kCanvasOriginX));
    c.top = Trunc(s.ScaleY * static_cast<float>(kCanvasOriginY));
    c.right = Trunc(s.ScaleX * static_cast<float>(kCanvasWidth) + static_cast<float>(c.left));
    c.bottom = Trunc(s.ScaleY * static_cast<float>(kCanvasHeight) + static_cast<float>(c.top));

    Rect& a = s.KeyboardArea;
    a.left = Trunc(s.ScaleX * static_cast<float>(kAreaOriginX));
    a.top = Trunc(s.ScaleY * static_cast<float>(kAreaOriginY));
    a.right = Trunc(s.ScaleX * static_cast<float>(kAreaWidth) + static_cast<float>(a.left));
    a.bottom = Trunc(s.ScaleY * static_cast<float>(kAreaHeight) + static_cast<float>(a.top));
    return s;
}

}  // namespace marlo
