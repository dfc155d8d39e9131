#pragma once

#include <optional>

#include "model/key_info.h"

namespace marlo {

// A rectangle in millimetres: left, top, width and height.
struct MmRect {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool IsEmpty() const { return !(width > 0.0 && height > 0.0); }
};

// The canvas gives borders, corners and fonts in pixels of the drawing at scale 1.0, where a
// millimetre is 6 of them; at true size each of those pixels is a sixth of a millimetre.
inline constexpr double kMmPerLayoutPixel = 1.0 / 6.0;
// The one-pixel pen the canvas outlines a key with when its border thickness is negative, as the
// 600 dpi true-size sheet draws it.
inline constexpr double kHairlineMm = 25.4 / 600.0;

// A key of the legend sheet in millimetres from the surface's top-left corner, shaped as the
// canvas shapes it: one rounded rectangle path filled with the face colour and stroked with the
// border pen (inset by half the pen, so the border lies inside the key), the picture inside the
// full border width.
struct KeyShape {
    MmRect key;  // X, Y, Width, Height
    MmRect path;
    // The path's corners: quarter ellipses of these radii; 0 for square corners.
    double cornerRxMm = 0.0;
    double cornerRyMm = 0.0;
    double penMm = 0.0;  // 0: no outline, the face alone
    std::optional<MmRect> picture;
    // The key's outer edge, where a cutter follows it: the path grown by half the pen.
    MmRect outline;
    double outlineRxMm = 0.0;
    double outlineRyMm = 0.0;
};

// The shape of a used key; keys reaching far beyond the surface are held within a range where
// nothing of them beyond it can show.
KeyShape KeyShapeOf(const KeyInfo& key);

}  // namespace marlo
