#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editing/command_result.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// A rectangle in whole millimetres on the touch surface.
struct MmArea {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const MmArea&) const = default;
};

// What "Add Key Grid…" and `marlo grid` are asked for: Rows x Columns keys, Margin millimetres
// inside the area's edges and Gap millimetres between neighbouring keys.
struct KeyGridRequest {
    int32_t Rows = 1;
    int32_t Columns = 1;
    int32_t Margin = 1;
    int32_t Gap = 1;
    MmArea Area{0, 0, 181, 69};
    bool operator==(const KeyGridRequest&) const = default;
};

// The keys' rectangles in reading order (top row first, each row left to right), or why there
// are none.
struct KeyGridPlan {
    std::vector<MmArea> Keys{};
    std::optional<std::string> Refusal{};
};

// The whole surface.
MmArea SurfaceArea();

// The smallest rectangle around the selected keys that hold a key; nothing when none does.
std::optional<MmArea> SelectionBounds(const KeyTable& table);

// The grid's key rectangles. Each key is floor((W - (C - 1) * gap) / C) millimetres wide, W being
// the area's width less both margins, and its height is found the same way; the block is centred
// in the area, the smaller half of what is left over going to the left and the top. Refused when
// the request makes no sense (no rows, a negative gap, an area off the surface) or the keys would
// be smaller than the smallest key the mouse makes.
KeyGridPlan PlanKeyGrid(const KeyGridRequest& request);

// Places the planned keys into the free slots, the lowest slot first in reading order; each gets
// the legend and values a key placed with "Add Key" gets, and together they become the selection.
// A selected key the grid covers gives up its slot to it. Refused, changing nothing, when the
// plan is refused, when too few slots are free, or when a new key would overlap a key that is not
// selected. One undo step.
CommandResult AddKeyGridCommand(KeyTable& table, const Scale& scale, const KeyGridRequest& request);

}  // namespace marlo
