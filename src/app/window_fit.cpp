#include "app/window_fit.h"

#include <algorithm>

namespace marlo {

WindowBox FitToWorkArea(const Rect& workArea, int32_t width, int32_t height) {
    const int64_t areaWidth = std::max<int64_t>(0, int64_t{workArea.right} - workArea.left);
    const int64_t areaHeight = std::max<int64_t>(0, int64_t{workArea.bottom} - workArea.top);
    WindowBox box;
    box.Width = static_cast<int32_t>(std::min<int64_t>(width, areaWidth));
    box.Height = static_cast<int32_t>(std::min<int64_t>(height, areaHeight));
    box.X = static_cast<int32_t>(workArea.left + (areaWidth - box.Width) / 2);
    box.Y = static_cast<int32_t>(workArea.top + (areaHeight - box.Height) / 2);
    return box;
}

double ShrinkFactor(int32_t actual, int32_t designed) {
    if (designed <= 0 || actual >= designed)
        return 1.0;
    return actual <= 0 ? 0.0 : static_cast<double>(actual) / designed;
}

BandGrowth GrowthOfBand(int32_t startWidth, const Scale& startScale, int32_t width,
                        const Scale& scale) {
    return {std::max(0, width - startWidth),
            std::max(0, scale.CanvasRect.top - startScale.CanvasRect.top)};
}

Rect GrowControl(const Rect& place, ControlGrowth growth, const BandGrowth& band) {
    Rect grown = place;
    if (growth != ControlGrowth::Fixed)
        grown.bottom += band.Height;
    if (growth == ControlGrowth::DownAndRight)
        grown.right += band.Width;
    return grown;
}

std::optional<WindowBox> KeptPlaceThatFits(const WindowBox& kept, const Rect& workArea,
                                           int32_t startWidth, int32_t startHeight) {
    if (kept.Width < startWidth || kept.Height < startHeight)
        return std::nullopt;
    if (kept.X < workArea.left || kept.Y < workArea.top ||
        int64_t{kept.X} + kept.Width > workArea.right ||
        int64_t{kept.Y} + kept.Height > workArea.bottom)
        return std::nullopt;
    return kept;
}

}  // namespace marlo
