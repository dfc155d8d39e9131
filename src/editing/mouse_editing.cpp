#include "editing/mouse_editing.h"

#include <optional>

#include "editing/selection.h"
#include "model/design_units.h"
#include "model/geometry.h"
#include "model/truncate.h"

namespace marlo {
namespace {

// Raises v to lo, then lowers it to hi: with hi below lo the upper limit wins.
int64_t ClampUpperLast(int64_t v, int64_t lo, int64_t hi) {
    if (v < lo)
        v = lo;
    if (v > hi)
        v = hi;
    return v;
}

MouseCursor CursorForHandle(int handle) {
    switch (handle) {
        case kHandleTopLeft:
        case kHandleBottomRight:
            return MouseCursor::SizeNwse;
        case kHandleTopRight:
        case kHandleBottomLeft:
            return MouseCursor::SizeNesw;
        case kHandleMiddleLeft:
        case kHandleMiddleRight:
            return MouseCursor::SizeWe;
        default:
            return MouseCursor::SizeNs;
    }
}

bool IsResizeCursor(MouseCursor cursor) {
    return cursor == MouseCursor::SizeNwse || cursor == MouseCursor::SizeNesw ||
           cursor == MouseCursor::SizeWe || cursor == MouseCursor::SizeNs;
}

MouseStep Finish(const MouseEditingState& state, MouseStep result) {
    result.Cursor = state.CursorKind;
    return result;
}

// The key being placed grows to the right and downward from where it was put.
MouseStep SizeNewKey(const MouseEditingState& state, KeyTable& table, const Scale& scale, int32_t x,
                     int32_t y) {
    KeyInfo* key = PrimaryKeyInUse(table);
    if (key == nullptr)
        return {};
    // Sums in 64 bits: the key may come from a file with any X and Y.
    int64_t dw = PixelDeltaToMmX(scale, SaturateToInt32(int64_t{x} - state.PressX));
    int64_t dh = PixelDeltaToMmY(scale, SaturateToInt32(int64_t{y} - state.PressY));
    if (key->X + dw > kSurfaceWidthMm)
        dw = int64_t{kSurfaceWidthMm} - key->X;
    if (key->Y + dh > kSurfaceHeightMm)
        dh = int64_t{kSurfaceHeightMm} - key->Y;
    const int64_t width = dw >= kMinMouseKeySizeMm ? dw : kMinMouseKeySizeMm;
    const int64_t height = dh >= kMinMouseKeySizeMm ? dh : kMinMouseKeySizeMm;
    SetKeyRect(*key, scale, key->X, key->Y, SaturateToInt32(width), SaturateToInt32(height));
    return {.Outcome = MouseOutcome::KeyChanged};
}

MouseStep MoveSelectedKey(const MouseEditingState& state, KeyTable& table, const Scale& scale,
                          int32_t x, int32_t y) {
    KeyInfo* key = PrimaryKeyInUse(table);
    if (key == nullptr)
        return {};
    // Sums in 64 bits: a key read from a file may be nearly 2^31 mm wide or high.
    const int32_t width = key->Width;
    const int32_t height = key->Height;
    int64_t nx = int64_t{PixelToMmX(scale, x)} - state.GrabOffsetX;
    if (nx + width > kSurfaceWidthMm)
        nx = int64_t{kSurfaceWidthMm} - width;
    else if (nx < 0)
        nx = 0;
    int64_t ny = int64_t{PixelToMmY(scale, y)} - state.GrabOffsetY;
    if (ny + height > kSurfaceHeightMm)
        ny = int64_t{kSurfaceHeightMm} - height;
    else if (ny < 0)
        ny = 0;
    SetKeyRect(*key, scale, SaturateToInt32(nx), SaturateToInt32(ny), width, height);
    return {.Outcome = MouseOutcome::KeyChanged};
}

void Hover(MouseEditingState& state, KeyTable& table, int32_t x, int32_t y) {
    if (const KeyInfo* key = PrimaryKeyInUse(table)) {
        if (const std::optional<int> handle = HandleAtPoint(*key, x, y)) {
            state.ActiveHandle = *handle;
            state.CursorKind = CursorForHandle(*handle);
            return;
        }
    }
    state.CursorKind = MouseCursor::Arrow;
}

MouseStep PressInPlacementMode(MouseEditingState& state, KeyTable& table, const Scale& scale,
                               int32_t x, int32_t y) {
    state.PressX = x;
    state.PressY = y;
    int slot = -1;
    if (scale.KeyboardArea.Contains(x, y)) {
        int32_t mx = PixelToMmPlacementX(scale, x);
        int32_t my = PixelToMmPlacementY(scale, y);
        if (mx + kNewKeySizeMm > kSurfaceWidthMm)
            mx = kSurfaceWidthMm - kNewKeySizeMm;
        if (my + kNewKeySizeMm > kSurfaceHeightMm)
            my = kSurfaceHeightMm - kNewKeySizeMm;
        slot = PlaceNewKey(table, scale, mx, my);
    }
    if (slot < 0) {
        // Outside the keyboard area, or a table filled since "Add Key" (a layout opened in the
        // meantime): cancel quietly rather than go on to size whichever key is selected.
        state.AddKeyMode = false;
        state.CursorKind = MouseCursor::Arrow;
        return Finish(state, {});
    }
    state.AddKeySizing = true;
    return Finish(state, {.Outcome = MouseOutcome::KeySelected});
}

void StartResize(MouseEditingState& state, const KeyInfo& key, int32_t x, int32_t y) {
    state.PressX = x;
    state.PressY = y;
    state.ResizingKey = true;
    const int64_t right = int64_t{key.X} + key.Width;
    const int64_t bottom = int64_t{key.Y} + key.Height;
    state.ResizeCorners[kCornerTopLeft] = {key.X, key.Y};
    state.ResizeCorners[kCornerTopRight] = {right, key.Y};
    state.ResizeCorners[kCornerBottomLeft] = {key.X, bottom};
    state.ResizeCorners[kCornerBottomRight] = {right, bottom};
}

}  // namespace

void ArmKeyPlacement(MouseEditingState& state) {
    state.AddKeyMode = true;
    state.AddKeySizing = false;
}

int PlaceNewKey(KeyTable& table, const Scale& scale, int32_t mmX, int32_t mmY) {
    const std::optional<int> free = FirstFreeSlot(table);
    if (!free)
        return -1;
    const int slot = *free;
    PlaceKeyInSlot(table, scale, slot, mmX, mmY);
    table.Selection = KeySelection::Only(slot);
    return slot;
}

void PlaceKeyInSlot(KeyTable& table, const Scale& scale, int slot, int32_t mmX, int32_t mmY) {
    KeyInfo& key = table[slot];
    SetKeyRect(key, scale, mmX, mmY, kNewKeySizeMm, kNewKeySizeMm);
    key.ApplyLegendDefaults();
}

MouseStep ResizeSelectedKey(const MouseEditingState& state, KeyTable& table, const Scale& scale,
                            int32_t x, int32_t y) {
    KeyInfo* key = PrimaryKeyInUse(table);
    if (key == nullptr)
        return Finish(state, {});
    // All in 64 bits, as the corners may lie beyond int32; the results are stored saturated.
    const int64_t mx = PixelToMmX(scale, x);
    const int64_t my = PixelToMmY(scale, y);
    const int64_t l0 = state.ResizeCorners[kCornerTopLeft].X;
    const int64_t t0 = state.ResizeCorners[kCornerTopLeft].Y;
    const int64_t r0 = state.ResizeCorners[kCornerBottomRight].X;
    const int64_t b0 = state.ResizeCorners[kCornerBottomRight].Y;
    const int64_t min = kMinMouseKeySizeMm;

    // Each dragged edge stops 4 mm short of the opposite edge and at the surface border; the
    // other edges stay where they were at the press.
    const int64_t fromLeftEdge = ClampUpperLast(r0 - mx, min, r0);
    const int64_t toRightEdge = ClampUpperLast(mx - l0, min, kSurfaceWidthMm - l0);
    const int64_t fromTopEdge = ClampUpperLast(b0 - my, min, b0);
    const int64_t toBottomEdge = ClampUpperLast(my - t0, min, kSurfaceHeightMm - t0);

    int64_t width = r0 - l0;
    int64_t height = b0 - t0;
    int64_t left = l0;
    int64_t top = t0;
    switch (state.ActiveHandle) {
        case kHandleTopLeft:
        case kHandleMiddleLeft:
        case kHandleBottomLeft:
            width = fromLeftEdge;
            left = r0 - width;
            break;
        case kHandleTopRight:
        case kHandleMiddleRight:
        case kHandleBottomRight:
            width = toRightEdge;
            break;
        default:
            break;
    }
    switch (state.ActiveHandle) {
        case kHandleTopLeft:
        case kHandleTopMiddle:
        case kHandleTopRight:
            height = fromTopEdge;
            top = b0 - height;
            break;
        case kHandleBottomLeft:
        case kHandleBottomMiddle:
        case kHandleBottomRight:
            height = toBottomEdge;
            break;
        default:
            break;
    }
    SetKeyRect(*key, scale, SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(width),
               SaturateToInt32(height));
    return Finish(state, {.Outcome = MouseOutcome::KeyChanged});
}

MouseStep HandleMouseMove(MouseEditingState& state, KeyTable& table, const Scale& scale,
                          bool leftButtonDown, int32_t x, int32_t y) {
    // A drag ends at the first move without the button, also when the release happened
    // outside the window and never reached it.
    if (!leftButtonDown) {
        if (state.AddKeyMode && state.AddKeySizing)
            state.AddKeyMode = false;
        state.MovingKey = false;
        state.ResizingKey = false;
    }

    if (state.AddKeyMode) {
        state.CursorKind =
            scale.CanvasRect.Contains(x, y) ? MouseCursor::Cross : MouseCursor::Arrow;
        if (state.AddKeySizing)
            return Finish(state, SizeNewKey(state, table, scale, x, y));
        return Finish(state, {});
    }
    if (state.MovingKey) {
        state.CursorKind = MouseCursor::SizeAll;
        return Finish(state, MoveSelectedKey(state, table, scale, x, y));
    }
    if (state.ResizingKey)
        return ResizeSelectedKey(state, table, scale, x, y);

    Hover(state, table, x, y);
    return Finish(state, {});
}

MouseStep HandleLeftButtonDown(MouseEditingState& state, KeyTable& table, const Scale& scale,
                               int32_t x, int32_t y) {
    if (state.AddKeyMode)
        return PressInPlacementMode(state, table, scale, x, y);

    // The last move found the pointer over a handle of the selected key: that wins over any
    // key lying under the handle.
    if (IsResizeCursor(state.CursorKind)) {
        if (const KeyInfo* key = PrimaryKeyInUse(table)) {
            StartResize(state, *key, x, y);
            return Finish(state, {});
        }
    }

    const std::optional<int> hit = KeyAtPoint(table, x, y);
    if (!hit) {
        table.Selection.Clear();
        return Finish(state, {.Outcome = MouseOutcome::SelectionCleared});
    }
    const int slot = *hit;
    table.Selection = KeySelection::Only(slot);
    state.PressX = x;
    state.PressY = y;
    state.MovingKey = true;
    const Rect& rect = table[slot].DialogRect;
    state.GrabOffsetX = PixelDeltaToMmX(scale, SaturateToInt32(int64_t{x} - rect.left));
    state.GrabOffsetY = PixelDeltaToMmY(scale, SaturateToInt32(int64_t{y} - rect.top));
    return Finish(state, {.Outcome = MouseOutcome::KeySelected});
}

MouseStep HandleLeftButtonUp(MouseEditingState& state, KeyTable& table, const Scale& scale,
                             int32_t x, int32_t y) {
    // Moves that came faster than the window handled them may not all have arrived: the release
    // point is the drag's last move. Where it changes nothing, nothing is redrawn.
    MouseStep result;
    const bool dragging =
        state.MovingKey || state.ResizingKey || (state.AddKeyMode && state.AddKeySizing);
    if (const KeyInfo* key = PrimaryKeyInUse(table); dragging && key != nullptr) {
        const KeyInfo before = *key;
        const MouseCursor cursorBefore = state.CursorKind;
        const MouseStep step = HandleMouseMove(state, table, scale, true, x, y);
        if (key->X != before.X || key->Y != before.Y || key->Width != before.Width ||
            key->Height != before.Height)
            result = step;
        else
            state.CursorKind = cursorBefore;
    }
    state.AddKeyMode = false;
    state.MovingKey = false;
    state.ResizingKey = false;
    return Finish(state, result);
}

MouseStep HandleRightButtonDown(MouseEditingState& state) {
    if (state.AddKeyMode) {
        state.AddKeyMode = false;
        state.CursorKind = MouseCursor::Arrow;
    }
    return Finish(state, {});
}

}  // namespace marlo
