/*
 * Orders slots as rows read top to bottom: slots are sorted by top edge then left edge, each row
 * gathers the following keys whose tops lie above its first key's middle, and each row is
 * re-sorted left to right.
 */
#include "editing/reading_order.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace marlo {

std::vector<int> ReadingOrder(const KeyTable& table, std::vector<int> slots) {
    const auto top = [&](int slot) { return int64_t{table[slot].Y}; };
    const auto left = [&](int slot) { return int64_t{table[slot].X}; };
    std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
        return top(a) != top(b) ? top(a) < top(b) : left(a) < left(b);
    });
    std::vector<int> ordered;
    ordered.reserve(slots.size());
    auto rowStart = slots.begin();
    while (rowStart != slots.end()) {
        // E.g. a first key at Y 10 with height 5 gives middleTwice 25, so a top of 12 (24) joins
        // its row and 13 (26) opens the next; since slots are sorted by top, the first miss ends
        // the row.
        const KeyInfo& first = table[*rowStart];
        // Twice the middle, so an odd height needs no rounding.
        const int64_t middleTwice = 2 * int64_t{first.Y} + first.Height;
        // The first key always opens its row, whatever its height.
        const auto rowEnd = std::find_if(std::next(rowStart), slots.end(),
                                         [&](int slot) { return 2 * top(slot) >= middleTwice; });
        std::vector<int> row(rowStart, rowEnd);
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return left(a) < left(b); });
        ordered.insert(ordered.end(), row.begin(), row.end());
        rowStart = rowEnd;
    }
    return ordered;
}

}  // namespace marlo
