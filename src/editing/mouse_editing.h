#pragma once

#include <cstdint>

#include "editing/mouse_editing_state.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// Keys made or resized with the mouse are at least this many millimetres wide and high.
inline constexpr int32_t kMinMouseKeySizeMm = 4;
// A placed key starts this size.
inline constexpr int32_t kNewKeySizeMm = 4;

// The editing rules of the canvas. Points are main-window client pixels. Each handler changes
// the state and the table and returns what it did, with the cursor to show; none of them draws.

// "Add Key" with a free slot: the next left press in the keyboard area places a key.
void ArmKeyPlacement(MouseEditingState& state);

MouseStep HandleMouseMove(MouseEditingState& state, KeyTable& table, const Scale& scale,
                          bool leftButtonDown, int32_t x, int32_t y);
// With pickMany (Shift or Ctrl held) a press on a key adds it to the selection or takes it out,
// and a press off the keys keeps the selection for the rubber band to add to.
MouseStep HandleLeftButtonDown(MouseEditingState& state, KeyTable& table, const Scale& scale,
                               int32_t x, int32_t y, bool pickMany = false);
// Ends any drag; the release point (x, y) is applied as the drag's last move first.
MouseStep HandleLeftButtonUp(MouseEditingState& state, KeyTable& table, const Scale& scale,
                             int32_t x, int32_t y);
MouseStep HandleRightButtonDown(MouseEditingState& state);

// Puts a new 4 x 4 mm key at (mmX, mmY) into the first free slot and selects it. Returns the
// slot, or -1 when the table is full (then nothing changes).
int PlaceNewKey(KeyTable& table, const Scale& scale, int32_t mmX, int32_t mmY);

// Puts a new 4 x 4 mm key at (mmX, mmY) into the given slot, with the legend a placed key starts
// with; the selection is left as it is.
void PlaceKeyInSlot(KeyTable& table, const Scale& scale, int slot, int32_t mmX, int32_t mmY);

// One resize step of the selected key for state.ActiveHandle, computed from the corners taken
// at the press and the current pointer only.
// With snapping on, the dragged edges snap first and the guides are noted in the state.
MouseStep ResizeSelectedKey(MouseEditingState& state, KeyTable& table, const Scale& scale,
                            int32_t x, int32_t y);

}  // namespace marlo
