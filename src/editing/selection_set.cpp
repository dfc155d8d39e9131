/*
 * Builds key selections from the table's used slots, meaning the slots among all kSlotCount that
 * IsFreeSlot rejects. Band and Select All selections both pass through InReadingOrder, which sorts
 * the slots with ReadingOrder and adds them so that the first in reading order is the last one
 * added. NeighbourInReadingOrder walks the same ordering, starting from the table's current
 * primary key.
 */
#include "editing/selection_set.h"

#include <algorithm>
#include <vector>

#include "editing/reading_order.h"
#include "model/design_units.h"

namespace marlo {

namespace {

// Slots come out in ascending slot order; ReadingOrder sorts them afterwards.
std::vector<int> UsedSlots(const KeyTable& table) {
    std::vector<int> slots;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!IsFreeSlot(table, slot))
            slots.push_back(slot);
    }
    return slots;
}

// The slots selected with the first one in reading order as the primary key.
KeySelection InReadingOrder(const KeyTable& table, std::vector<int> slots) {
    const std::vector<int> ordered = ReadingOrder(table, std::move(slots));
    KeySelection selection;
    // Walks backwards, so the slot first in reading order is the last one added.
    for (auto slot = ordered.rbegin(); slot != ordered.rend(); ++slot)
        selection.Add(*slot);
    return selection;
}

}  // namespace

// The slot is not checked against the table; callers pass only used slots.
void ToggleKey(KeySelection& selection, int slot) {
    if (selection.Contains(slot))
        selection.Remove(slot);
    else
        selection.Add(slot);
}

KeySelection KeysTouchingBand(const KeyTable& table, int32_t x0, int32_t y0, int32_t x1,
                              int32_t y1) {
    // Both corners inside: a band one pixel wide still touches what lies under it.
    const int64_t left = std::min(x0, x1);
    const int64_t top = std::min(y0, y1);
    // The sums are 64-bit so the +1 cannot overflow at INT32_MAX; the band becomes the half-open
    // range [left, right) × [top, bottom).
    const int64_t right = int64_t{std::max(x0, x1)} + 1;
    const int64_t bottom = int64_t{std::max(y0, y1)} + 1;
    std::vector<int> touched;
    for (int slot : UsedSlots(table)) {
        const Rect& r = table[slot].DialogRect;
        if (r.IsEmpty())
            continue;
        // Half-open ranges overlap. For example, corners (10,10) and (10,10) give right 11, so a
        // rectangle from left 10 to right 20 is touched, because 10 < 11 and 10 < 20.
        if (r.left < right && left < r.right && r.top < bottom && top < r.bottom)
            touched.push_back(slot);
    }
    return InReadingOrder(table, std::move(touched));
}

KeySelection AllKeys(const KeyTable& table) {
    return InReadingOrder(table, UsedSlots(table));
}

int NeighbourInReadingOrder(const KeyTable& table, bool backwards) {
    const std::vector<int> ordered = ReadingOrder(table, UsedSlots(table));
    if (ordered.empty())
        return -1;
    const auto at = std::find(ordered.begin(), ordered.end(), table.Selection.Primary());
    // When the primary key is not a used slot, such as when nothing is selected, the walk starts
    // from whichever end it enters.
    if (at == ordered.end())
        return backwards ? ordered.back() : ordered.front();
    const auto index = static_cast<size_t>(at - ordered.begin());
    const size_t count = ordered.size();
    // Adding count - 1 instead of subtracting 1 keeps the unsigned index from wrapping below zero.
    // With count 4 and index 0, going backwards gives (0 + 3) % 4 = 3.
    return ordered[backwards ? (index + count - 1) % count : (index + 1) % count];
}

}  // namespace marlo
