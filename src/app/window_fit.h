#pragma once

#include <cstdint>
#include <optional>

#include "model/rect.h"
#include "model/scale.h"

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

// How a control of the band above the canvas takes the room of a client area larger than the one
// the window started with: the grids grow down, the log and the band's frame down and right,
// buttons stay as they are.
enum class ControlGrowth { Fixed, Down, DownAndRight };

// The room a larger client area gives the band: all the extra width, and the extra height by
// which the canvas, whose top follows the client height, moves down. Never negative.
struct BandGrowth {
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const BandGrowth&) const = default;
};
BandGrowth GrowthOfBand(int32_t startWidth, const Scale& startScale, int32_t width,
                        const Scale& scale);

// A control's place, laid out for the start size, in the larger client area.
Rect GrowControl(const Rect& place, ControlGrowth growth, const BandGrowth& band);

// The place a window closed at, kept for the next start: used when it lies whole in the work
// area and is no smaller than the start size; nothing otherwise (the window starts centred).
std::optional<WindowBox> KeptPlaceThatFits(const WindowBox& kept, const Rect& workArea,
                                           int32_t startWidth, int32_t startHeight);

// Where a window of the given size opens beside its owner (the key table beside the designer),
// wholly inside the work area: right of the owner, else left of it, else below, else above,
// lined up with the owner's top (or left) edge as far as the work area allows. Where none of these
// has room it overlaps the owner at the work area's bottom right. A window larger than the work
// area is made as large as the work area.
WindowBox PlaceBesideOwner(const WindowBox& owner, int32_t width, int32_t height,
                           const Rect& workArea);

}  // namespace marlo
