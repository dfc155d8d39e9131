#pragma once

#include <cstdint>

#include "model/rect.h"

namespace marlo {

// The drawing's scale, fixed from the client size when the main window is initialised. The owner
// passes it to every geometry call, so several scales can coexist (tests, export, command line).
struct Scale {
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    Rect CanvasRect{0, 220, 1150, 698};
    Rect KeyboardArea{32, 252, 1118, 666};
};

// ScaleX, ScaleY, CanvasRect and KeyboardArea from the client size in pixels.
Scale ComputeScale(int32_t clientWidth, int32_t clientHeight);

// The same rectangles for scale factors given directly, as a drawing at a chosen resolution needs
// when no whole client size gives it.
Scale ScaleFromFactors(float scaleX, float scaleY);

}  // namespace marlo
