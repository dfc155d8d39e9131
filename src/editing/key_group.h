#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// Several keys acted on as one: the selection moved, nudged, copied or pasted keeps the keys'
// places relative to one another and is held on the touch surface as a whole.

// The selected slots that hold a key, in selection order (the primary key last).
std::vector<int> SelectedKeySlots(const KeyTable& table);

// The smallest rectangle in millimetres around the keys; 64 bits, as a key read from a file may
// reach past int32. All zero for no keys.
struct KeyBounds {
    int64_t Left = 0;
    int64_t Top = 0;
    int64_t Right = 0;
    int64_t Bottom = 0;
};
KeyBounds BoundsOf(const KeyTable& table, const std::vector<int>& slots);
// Widens the bounds to take in the rectangle; the first rectangle sets them.
void TakeIn(KeyBounds& bounds, const KeyBounds& rectangle, bool first);

// A shift of the keys within the bounds along one axis, held so that the keys stay on the surface
// (0..limit): past the far edge they stop at it, otherwise before the near edge at that.
int64_t ShiftKeptOnSurface(int64_t start, int64_t end, int64_t shift, int64_t limit);

// Where copies of the keys go, as a shift: each axis on its own moves by the copy offset when the
// keys lie wholly on the surface along it before and after; otherwise it keeps 0.
struct KeyShift {
    int64_t X = 0;
    int64_t Y = 0;
};
KeyShift CopyShift(const KeyBounds& bounds);

// Copies of the keys, shifted by CopyShift of their bounds, into the first free slots, in the
// given order, and selected (the last one the primary key). The copies keep their slots' own
// Index, as a placed key does. Nothing changes and nothing is returned when fewer slots are free
// than there are keys, or when there are no keys.
std::optional<std::vector<int>> PlaceKeyCopies(KeyTable& table, const std::vector<KeyInfo>& keys,
                                               const Scale& scale);

}  // namespace marlo
