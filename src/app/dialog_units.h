#pragma once

#include <cmath>
#include <cstdint>

#include "model/rect.h"

namespace marlo {

// The window's layout is given in dialog units of its template font; at 96 dpi one unit is 1.5
// pixels across and 1.625 pixels down. Fixed factors (not the GTK font's metrics) keep the
// controls where the keyboard drawing expects them.
inline constexpr double kDialogUnitX = 1.5;
inline constexpr double kDialogUnitY = 1.625;

inline int32_t DialogUnitsToPixelsX(int32_t units) {
    return static_cast<int32_t>(std::lround(units * kDialogUnitX));
}
inline int32_t DialogUnitsToPixelsY(int32_t units) {
    return static_cast<int32_t>(std::lround(units * kDialogUnitY));
}

// A control's place: position and size in dialog units to a pixel rectangle.
inline Rect DialogRectToPixels(int32_t x, int32_t y, int32_t width, int32_t height) {
    const int32_t left = DialogUnitsToPixelsX(x);
    const int32_t top = DialogUnitsToPixelsY(y);
    return Rect{left, top, left + DialogUnitsToPixelsX(width), top + DialogUnitsToPixelsY(height)};
}

}  // namespace marlo
