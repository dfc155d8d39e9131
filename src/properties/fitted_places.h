#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/rect.h"

namespace marlo {

// A control laid out at a fixed place, and the size its text needs there (in the user's language
// it may need more than the place gives).
struct FixedPlace {
    Rect Place;
    int32_t NeededWidth = 0;
    int32_t NeededHeight = 0;
    // Not 0: the control keeps its right edge where the layout puts it and gives up width to the
    // controls that push it from the left, down to this width (the message log beside the
    // buttons). Such a control needs no more than its place.
    int32_t LeastWidth = 0;
};

// The places of controls whose texts may need more room than their fixed places give, arranged
// the way a sizer would: a control grows right and down to the size it needs; the controls to its
// right in the same row move right by as much, and the controls below it in the same column move
// down by as much, keeping the gaps of the layout. Controls that need no more than their places
// stay exactly where they are, as long as nothing before them grew.
std::vector<Rect> FitPlacesToTexts(std::span<const FixedPlace> controls);

struct AreaSize {
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const AreaSize&) const = default;
};

// The size of the dialog around the fitted controls: the designed size, grown so that the fitted
// controls keep the narrowest right and bottom margins the designed layout left.
AreaSize AreaAroundFittedPlaces(std::span<const FixedPlace> controls, std::span<const Rect> fitted,
                                AreaSize designed);

}  // namespace marlo
