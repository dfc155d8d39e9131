/*
 * Snapping works in half millimetres: every millimetre value is doubled, so a centre (left +
 * right) stays an integer. SnapLinesFor gathers the surface edges and, for each used key not
 * moving, its left, centre and right (or top, centre and bottom). SnapSpan tests the span's start,
 * centre and end against every line.
 */
#include "editing/snap.h"

#include <cstdlib>

#include "model/design_units.h"

namespace marlo {

SnapLines SnapLinesFor(const KeyTable& table, const KeySelection& moving) {
    SnapLines lines;
    lines.X = {0, 2 * int64_t{kSurfaceWidthMm}};
    lines.Y = {0, 2 * int64_t{kSurfaceHeightMm}};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (IsFreeSlot(table, slot) || moving.Contains(slot))
            continue;
        const KeyInfo& key = table[slot];
        const int64_t left = key.X;
        const int64_t top = key.Y;
        const int64_t right = left + key.Width;
        const int64_t bottom = top + key.Height;
        lines.X.insert(lines.X.end(), {2 * left, left + right, 2 * right});
        lines.Y.insert(lines.Y.end(), {2 * top, top + bottom, 2 * bottom});
    }
    return lines;
}

AxisSnap SnapSpan(int64_t start, int64_t end, const std::vector<int64_t>& lines) {
    AxisSnap best;
    // One above the limit in half millimetres, so only distances of 0 or 2 pass.
    int64_t bestDistance = 2 * kSnapDistanceMm + 1;
    for (const int64_t point : {2 * start, start + end, 2 * end}) {
        for (const int64_t line : lines) {
            const int64_t distance = line - point;
            // An odd distance is half a millimetre off: keys cannot land there.
            if (distance % 2 != 0 || std::llabs(distance) >= bestDistance)
                continue;
            bestDistance = std::llabs(distance);
            best = {distance / 2, line};
        }
    }
    return best;
}

}  // namespace marlo
