#include "render/legend_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace marlo {
namespace {

// Held within a million pixels, which no surface reaches, so a value from a file cannot overflow.
int32_t ScaledPixels(int32_t pixels, double factor) {
    const double scaled = std::round(static_cast<double>(pixels) * factor);
    return static_cast<int32_t>(std::clamp(scaled, -1.0e6, 1.0e6));
}

}  // namespace

void ScaleLegendPixels(KeyInfo& key, double factor) {
    key.BorderThickness = ScaledPixels(key.BorderThickness, factor);
    key.RoundCornerRadius = ScaledPixels(key.RoundCornerRadius, factor);
    LogFont& font = key.Font;
    if (font.lfHeight == 0)
        font.lfHeight = static_cast<int32_t>(std::lround(kDefaultLegendCellHeight * factor));
    else
        font.lfHeight = ScaledPixels(font.lfHeight, factor);
    font.lfWidth = ScaledPixels(font.lfWidth, factor);
}

}  // namespace marlo
