/*
 * Pure geometry for sizing and placing windows, with no state of its own. FitToWorkArea and
 * ShrinkFactor size the main window and its scale at start-up. GrowthOfBand and GrowControl
 * stretch the controls above the canvas when the client area grows. KeptPlaceThatFits decides
 * whether a saved place can be reused, and PlaceBesideOwner positions a secondary window. Sums
 * that could pass the 32-bit range are done in 64 bits before narrowing.
 */
#include "app/window_fit.h"

#include <algorithm>
#include <utility>

namespace marlo {

WindowBox FitToWorkArea(const Rect& workArea, int32_t width, int32_t height) {
    // An inverted work area counts as zero wide, so the window is shrunk to nothing rather than to
    // a negative size.
    const int64_t areaWidth = std::max<int64_t>(0, int64_t{workArea.right} - workArea.left);
    const int64_t areaHeight = std::max<int64_t>(0, int64_t{workArea.bottom} - workArea.top);
    WindowBox box;
    box.Width = static_cast<int32_t>(std::min<int64_t>(width, areaWidth));
    box.Height = static_cast<int32_t>(std::min<int64_t>(height, areaHeight));
    // Example: work area left 0, right 1920 and width 1280 give X = 0 + (1920 - 1280) / 2 = 320; a
    // width of 2000 is cut to 1920 and X is 0.
    box.X = static_cast<int32_t>(workArea.left + (areaWidth - box.Width) / 2);
    box.Y = static_cast<int32_t>(workArea.top + (areaHeight - box.Height) / 2);
    return box;
}

double ShrinkFactor(int32_t actual, int32_t designed) {
    // A non-positive designed size, or an actual size at least as large, means no shrinking; 600
    // actual of 800 designed gives 0.75, and a non-positive actual gives 0.
    if (designed <= 0 || actual >= designed)
        return 1.0;
    return actual <= 0 ? 0.0 : static_cast<double>(actual) / designed;
}

BandGrowth GrowthOfBand(int32_t startWidth, const Scale& startScale, int32_t width,
                        const Scale& scale) {
    return {std::max(0, width - startWidth),
            std::max(0, scale.CanvasRect.top - startScale.CanvasRect.top)};
}

// Fixed leaves the place alone, Down moves only the bottom edge and DownAndRight moves bottom and
// right, so band {100, 40} turns bottom 200 and right 300 into 240 and 400 under DownAndRight.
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
    // The far edges are summed in 64 bits so a kept place near the int32 limit cannot wrap round
    // and pass as inside.
    if (kept.X < workArea.left || kept.Y < workArea.top ||
        int64_t{kept.X} + kept.Width > workArea.right ||
        int64_t{kept.Y} + kept.Height > workArea.bottom)
        return std::nullopt;
    return kept;
}

WindowBox PlaceBesideOwner(const WindowBox& owner, int32_t width, int32_t height,
                           const Rect& workArea) {
    // Each size is held between 1 and the work area's size, so even an empty work area yields a
    // 1-pixel window.
    const int64_t w = std::clamp<int64_t>(width, 1, std::max<int64_t>(workArea.Width(), 1));
    const int64_t h = std::clamp<int64_t>(height, 1, std::max<int64_t>(workArea.Height(), 1));
    const int64_t right = int64_t{owner.X} + owner.Width;
    const int64_t bottom = int64_t{owner.Y} + owner.Height;
    // Along the side it shares with the owner, a window slides into the work area.
    const auto slide = [](int64_t at, int64_t size, int64_t low, int64_t high) {
        // Example: top 0, bottom 1000, height 400 and owner Y 800 give clamp(800, 0, 600) = 600,
        // flush with the bottom; max keeps the upper bound from falling below low when the window
        // is taller than the area.
        return std::clamp<int64_t>(at, low, std::max(low, high - size));
    };
    const auto fits = [&](int64_t x, int64_t y) {
        return x >= workArea.left && y >= workArea.top && x + w <= workArea.right &&
               y + h <= workArea.bottom;
    };
    const int64_t besideY = slide(owner.Y, h, workArea.top, workArea.bottom);
    const int64_t aboveOrBelowX = slide(owner.X, w, workArea.left, workArea.right);
    // Tried in order: right of the owner, left of it, below, above; the first that lies wholly
    // inside the work area wins.
    const std::pair<int64_t, int64_t> candidates[] = {
        {right, besideY},
        {int64_t{owner.X} - w, besideY},
        {aboveOrBelowX, bottom},
        {aboveOrBelowX, int64_t{owner.Y} - h},
    };
    for (const auto& [x, y] : candidates) {
        if (fits(x, y))
            return {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(w),
                    static_cast<int32_t>(h)};
    }
    // No side has room, so the window sits in the work area's bottom-right corner and may cover
    // the owner.
    return {static_cast<int32_t>(workArea.right - w), static_cast<int32_t>(workArea.bottom - h),
            static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

}  // namespace marlo
