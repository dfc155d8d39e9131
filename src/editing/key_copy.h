#pragma once

#include <cstdint>
#include <optional>

#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// How far a duplicated or pasted key lands from its original, right and down, in millimetres.
inline constexpr int32_t kCopyOffsetMm = 2;

struct KeyPosition {
    int32_t X = 0;
    int32_t Y = 0;
};

// Where a copy of the key goes. Each axis is decided on its own: the copy moves kCopyOffsetMm along
// it when it then still lies wholly on the touch surface along that axis, else it keeps the
// original's coordinate. So a key at the right edge still moves down, and a key that a layout file
// left partly off the surface is copied in place.
KeyPosition CopyPosition(const KeyInfo& key);

// Puts a copy of the key into the first free slot at CopyPosition and selects it. The copy has the
// key's legend, size, key value and beep; it keeps the free slot's own Index, as a placed key does.
// Nothing changes and nothing is returned when every slot is used.
std::optional<int> PlaceKeyCopy(KeyTable& table, const KeyInfo& source, const Scale& scale);

// PlaceKeyCopy of the used key in the slot; nothing for a free slot or an invalid slot number.
std::optional<int> DuplicateKey(KeyTable& table, int slot, const Scale& scale);

}  // namespace marlo
