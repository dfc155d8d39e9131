#pragma once

#include "model/key_info.h"

namespace marlo {

// A legend font of height 0 is drawn with this cell height in pixels.
inline constexpr int kDefaultLegendCellHeight = 16;

// The key as it is drawn on a surface whose pixels are factor times finer than the layout's
// pixels (a display scaled by 2, a true-size sheet): its legend font, border thickness and corner
// rounding, which the layout gives in pixels, are multiplied by factor and rounded, so the key
// keeps its proportions at any resolution. Millimetres and pixel rectangles are left as they are.
void ScaleLegendPixels(KeyInfo& key, double factor);

}  // namespace marlo
