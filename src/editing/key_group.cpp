/*
 * Geometry for handling several keys as one group. BoundsOf and TakeIn build a 64-bit bounding box
 * from the keys. ShiftKeptOnSurface and CopyShift derive a shift from that box. PlaceKeyCopies
 * writes the shifted copies into free slots and replaces the selection with them.
 */
#include "editing/key_group.h"

#include <algorithm>

#include "editing/key_copy.h"
#include "model/design_units.h"
#include "model/geometry.h"
#include "model/truncate.h"

namespace marlo {

namespace {

// The copy rule applied to the group's bounds: with kCopyOffsetMm 2 and limit 100, an end of 95
// moves by 2, while an end of 99 stays at 0 because 101 is past the limit.
int64_t AxisCopyShift(int64_t start, int64_t end, int64_t limit) {
    const bool fitsBefore = start >= 0 && end <= limit;
    const bool fitsAfter = end + kCopyOffsetMm <= limit;
    return fitsBefore && fitsAfter ? kCopyOffsetMm : 0;
}

void TakeIn(KeyBounds& bounds, const KeyInfo& key, bool first) {
    TakeIn(bounds, {key.X, key.Y, int64_t{key.X} + key.Width, int64_t{key.Y} + key.Height}, first);
}

}  // namespace

void TakeIn(KeyBounds& bounds, const KeyBounds& rectangle, bool first) {
    // The first flag keeps the all-zero default out of the box; otherwise every box would stretch
    // to the origin.
    if (first) {
        bounds = rectangle;
        return;
    }
    bounds.Left = std::min(bounds.Left, rectangle.Left);
    bounds.Top = std::min(bounds.Top, rectangle.Top);
    bounds.Right = std::max(bounds.Right, rectangle.Right);
    bounds.Bottom = std::max(bounds.Bottom, rectangle.Bottom);
}

std::vector<int> SelectedKeySlots(const KeyTable& table) {
    std::vector<int> slots;
    for (int slot : table.Selection.Slots()) {
        if (!IsFreeSlot(table, slot))
            slots.push_back(slot);
    }
    return slots;
}

KeyBounds BoundsOf(const KeyTable& table, const std::vector<int>& slots) {
    KeyBounds bounds;
    for (size_t i = 0; i < slots.size(); ++i)
        TakeIn(bounds, table[slots[i]], i == 0);
    return bounds;
}

int64_t ShiftKeptOnSurface(int64_t start, int64_t end, int64_t shift, int64_t limit) {
    // The far edge is checked first and wins: start 10, end 110, shift 0 and limit 100 give -10,
    // even though the start then lies below 0.
    if (end + shift > limit)
        return limit - end;
    if (start + shift < 0)
        return -start;
    return shift;
}

KeyShift CopyShift(const KeyBounds& bounds) {
    return {AxisCopyShift(bounds.Left, bounds.Right, kSurfaceWidthMm),
            AxisCopyShift(bounds.Top, bounds.Bottom, kSurfaceHeightMm)};
}

std::optional<std::vector<int>> PlaceKeyCopies(KeyTable& table, const std::vector<KeyInfo>& keys,
                                               const Scale& scale) {
    std::vector<int> free;
    // Scanning stops once enough free slots are found, so free reaches keys.size() only when there
    // are enough of them.
    for (int slot = 0; slot < kSlotCount && free.size() < keys.size(); ++slot) {
        if (IsFreeSlot(table, slot))
            free.push_back(slot);
    }
    // Checked before anything is written, so a failed placement leaves both the table and the
    // selection as they were.
    if (keys.empty() || free.size() < keys.size())
        return std::nullopt;
    KeyBounds bounds;
    for (size_t i = 0; i < keys.size(); ++i)
        TakeIn(bounds, keys[i], i == 0);
    const KeyShift shift = CopyShift(bounds);
    KeySelection copies;
    for (size_t i = 0; i < keys.size(); ++i) {
        const KeyInfo& source = keys[i];
        KeyInfo& key = table[free[i]];
        // Index belongs to the slot, not to the key, so it is saved before the whole-struct copy
        // and put back after it.
        const int32_t index = key.Index;
        key = source;
        key.Index = index;
        SetKeyRect(key, scale, SaturateToInt32(source.X + shift.X),
                   SaturateToInt32(source.Y + shift.Y), source.Width, source.Height);
        // Slots are added in key order, so the last copy becomes the primary key.
        copies.Add(free[i]);
    }
    table.Selection = copies;
    return free;
}

}  // namespace marlo
