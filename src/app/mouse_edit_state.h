#pragma once

#include <array>
#include <cstdint>

namespace marlo {

struct MmPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

// What the mouse is doing on the canvas. SelectedKey itself lives in the KeyTable.
struct MouseEditState {
    int32_t AddKeyMode = 0;
    int32_t CursorKind = 0;
    int32_t ActiveHandle = 0;
    int32_t PressX = 0;
    int32_t PressY = 0;
    int32_t AddKeySizing = 0;
    int32_t MovingKey = 0;
    int32_t ResizingKey = 0;
    int32_t GrabOffsetX = 0;
    int32_t GrabOffsetY = 0;
    std::array<MmPoint, 4> ResizeCorners{};
};

}  // namespace marlo
