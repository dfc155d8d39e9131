#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/key_selection.h"
#include "model/key_table.h"

namespace marlo {

// Snapping while keys are moved or resized: an edge or the centre of what moves that comes within
// kSnapDistanceMm of another key's edge or centre, or of the surface's edge, is put on it.
// Positions here are in half millimetres, so a key's centre needs no rounding; keys still land on
// whole millimetres, so a line half a millimetre away is not reached.
inline constexpr int64_t kSnapDistanceMm = 1;

// The lines keys snap to, in half millimetres: the edges and centres of every used key outside the
// moving ones, and the surface's edges.
struct SnapLines {
    std::vector<int64_t> X;  // vertical lines
    std::vector<int64_t> Y;  // horizontal lines
};
SnapLines SnapLinesFor(const KeyTable& table, const KeySelection& moving);

// A snap along one axis: the whole millimetres to add, and the line reached (half millimetres).
struct AxisSnap {
    int64_t Shift = 0;
    std::optional<int64_t> Line{};
    bool operator==(const AxisSnap&) const = default;
};

// The span from start to end (millimetres) snapped: the smallest shift of at most kSnapDistanceMm
// that puts its start, centre or end on a line; no shift and no line when none is that near. On
// a tie the start wins over the centre and the centre over the end.
AxisSnap SnapSpan(int64_t start, int64_t end, const std::vector<int64_t>& lines);

}  // namespace marlo
