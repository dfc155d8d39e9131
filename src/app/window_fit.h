#pragma once

#include <cstdint>

#include "model/rect.h"

namespace marlo {

// Where the main window goes at start-up: at its designed size when that fits the display's work
// area, otherwise shrunk to the work area; centred in the work area either way.
struct WindowBox {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const WindowBox&) const = default;
};

WindowBox FitToWorkArea(const Rect& workArea, int32_t width, int32_t height);

// How much a shrunk client area shrinks the controls laid out for the designed one: the actual
// size over the designed size, never more than 1.
double ShrinkFactor(int32_t actual, int32_t designed);

}  // namespace marlo
