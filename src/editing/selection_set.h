#pragma once

#include <cstdint>

#include "model/key_selection.h"
#include "model/key_table.h"
#include "model/rect.h"

namespace marlo {

// How the selection grows and shrinks as the user picks several keys: a click with Shift or Ctrl,
// a rubber band, Select All, Tab. Only keys in used slots are ever picked.

// Shift+click or Ctrl+click on the key in the slot: it leaves the selection when it was in it,
// else it joins as the primary key.
void ToggleKey(KeySelection& selection, int slot);

// The used keys whose rectangles (client pixels) the band touches, a band from one corner to the
// other given in either order, both corners inside it. The key first in reading order is the
// primary one, so it is the key the grid shows and the others line up with.
KeySelection KeysTouchingBand(const KeyTable& table, int32_t x0, int32_t y0, int32_t x1,
                              int32_t y1);

// Every used key, the key first in reading order the primary one; empty without keys.
KeySelection AllKeys(const KeyTable& table);

// The used key after (or before) the primary key in reading order, going round at either end; the
// first (or last) key when nothing is selected; -1 without keys.
int NeighbourInReadingOrder(const KeyTable& table, bool backwards);

}  // namespace marlo
