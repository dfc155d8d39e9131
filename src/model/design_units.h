#pragma once

#include <cstdint>

namespace marlo {

// The main window is laid out on a grid of design pixels; one millimetre is 6 of them.
inline constexpr int32_t kDesignWidth = 1150;
inline constexpr int32_t kDesignHeight = 698;
inline constexpr int32_t kPixelsPerMm = 6;
inline constexpr int32_t kCanvasOriginX = 0;
inline constexpr int32_t kCanvasOriginY = 220;
inline constexpr int32_t kCanvasWidth = 1150;
inline constexpr int32_t kCanvasHeight = 478;
inline constexpr int32_t kAreaOriginX = 32;
inline constexpr int32_t kAreaOriginY = 252;
inline constexpr int32_t kAreaWidth = 1086;
inline constexpr int32_t kAreaHeight = 414;
inline constexpr int32_t kSurfaceWidthMm = 181;
inline constexpr int32_t kSurfaceHeightMm = 69;
inline constexpr int32_t kHandleSize = 6;

inline constexpr int kSlotCount = 60;

}  // namespace marlo
