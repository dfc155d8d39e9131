#include "editing/key_copy.h"

#include "model/design_units.h"
#include "model/geometry.h"

namespace marlo {

namespace {

// The start of a span of the given length moved by the offset when it stays within [0, limit].
int32_t ShiftWithin(int32_t start, int32_t length, int32_t limit) {
    const int64_t shifted = int64_t{start} + kCopyOffsetMm;
    const bool fitsBefore = start >= 0 && int64_t{start} + length <= limit;
    const bool fitsAfter = shifted + length <= limit;
    return fitsBefore && fitsAfter ? static_cast<int32_t>(shifted) : start;
}

}  // namespace

KeyPosition CopyPosition(const KeyInfo& key) {
    return {ShiftWithin(key.X, key.Width, kSurfaceWidthMm),
            ShiftWithin(key.Y, key.Height, kSurfaceHeightMm)};
}

std::optional<int> PlaceKeyCopy(KeyTable& table, const KeyInfo& source, const Scale& scale) {
    const std::optional<int> free = FirstFreeSlot(table);
    if (!free)
        return std::nullopt;
    const KeyPosition position = CopyPosition(source);
    KeyInfo& key = table[*free];
    const int32_t index = key.Index;
    key = source;
    key.Index = index;
    SetKeyRect(key, scale, position.X, position.Y, source.Width, source.Height);
    table.Selection = KeySelection::Only(*free);
    return free;
}

std::optional<int> DuplicateKey(KeyTable& table, int slot, const Scale& scale) {
    if (slot < 0 || slot >= kSlotCount || IsFreeSlot(table, slot))
        return std::nullopt;
    const KeyInfo source = table[slot];  // the table may move under a reference
    return PlaceKeyCopy(table, source, scale);
}

}  // namespace marlo
