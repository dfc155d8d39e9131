#pragma once

#include <cstdint>
#include <optional>

#include "model/key_info.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// Stores the millimetre rectangle and recomputes AreaRect, DialogRect and both handle sets at the
// given scale. No clamping: empty or off-surface rectangles are stored as given.
void SetKeyRect(KeyInfo& key, const Scale& scale, int32_t x, int32_t y, int32_t width,
                int32_t height);

// Recomputes every slot's pixel rectangles and handles for another scale; the millimetre values
// stay as they are.
void RescaleKeys(KeyTable& table, const Scale& scale);

// Client pixel to millimetres on the touch surface.
int32_t PixelToMmX(const Scale& scale, int32_t x);
int32_t PixelToMmY(const Scale& scale, int32_t y);

// The form used when a new key is placed: the pixel offset is truncated before dividing.
int32_t PixelToMmPlacementX(const Scale& scale, int32_t x);
int32_t PixelToMmPlacementY(const Scale& scale, int32_t y);

// A pixel distance to millimetres.
int32_t PixelDeltaToMmX(const Scale& scale, int32_t dx);
int32_t PixelDeltaToMmY(const Scale& scale, int32_t dy);

// Lowest slot whose DialogRect contains the client point.
std::optional<int> KeyAtPoint(const KeyTable& table, int32_t x, int32_t y);

// Lowest-numbered handle of the key's DialogHandles that contains the client point.
std::optional<int> HandleAtPoint(const KeyInfo& key, int32_t x, int32_t y);

// True when the AreaRects of two used keys intersect (touching edges do not count).
bool KeysOverlap(const KeyTable& table);

}  // namespace marlo
