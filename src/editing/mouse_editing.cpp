#include "editing/mouse_editing.h"

#include <optional>

#include "editing/key_group.h"
#include "editing/selection.h"
#include "editing/selection_set.h"
#include "editing/snap.h"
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

bool IsSnapping(const MouseEditingState& state) {
    return state.SnapToKeys && !state.SnapSuspended;
}

// Where the selected keys stood when the move started, primary key included: the start of a
// selection changed in the middle of a drag (Select All, Tab) is where its keys are now.
const MouseEditingState::KeyStart* MoveStartOf(MouseEditingState& state, const KeyTable& table,
                                               int slot) {
    for (const MouseEditingState::KeyStart& start : state.MoveStarts) {
        if (start.Slot == slot)
            return &start;
    }
    state.MoveStarts.clear();
    for (int selected : SelectedKeySlots(table))
        state.MoveStarts.push_back({selected, {table[selected].X, table[selected].Y}});
    for (const MouseEditingState::KeyStart& start : state.MoveStarts) {
        if (start.Slot == slot)
            return &start;
    }
    return nullptr;
}

// The primary key follows the pointer, the other selected keys keep their offsets to it, and the
// whole selection stops at the surface's edges.
MouseStep MoveSelectedKeys(MouseEditingState& state, KeyTable& table, const Scale& scale, int32_t x,
                           int32_t y) {
    if (PrimaryKeyInUse(table) == nullptr)
        return {};
    const MouseEditingState::KeyStart* grabbed =
        MoveStartOf(state, table, table.Selection.Primary());
    if (grabbed == nullptr)
        return {};
    // Sums in 64 bits: a key read from a file may be nearly 2^31 mm wide or high.
    const int64_t wantedX = int64_t{PixelToMmX(scale, x)} - state.GrabOffsetX - grabbed->Corner.X;
    const int64_t wantedY = int64_t{PixelToMmY(scale, y)} - state.GrabOffsetY - grabbed->Corner.Y;
    KeyBounds bounds;
    bool first = true;
    for (const MouseEditingState::KeyStart& start : state.MoveStarts) {
        if (IsFreeSlot(table, start.Slot))
            continue;
        const KeyInfo& key = table[start.Slot];
        TakeIn(bounds,
               {start.Corner.X, start.Corner.Y, start.Corner.X + key.Width,
                start.Corner.Y + key.Height},
               first);
        first = false;
    }
    int64_t dx = ShiftKeptOnSurface(bounds.Left, bounds.Right, wantedX, kSurfaceWidthMm);
    int64_t dy = ShiftKeptOnSurface(bounds.Top, bounds.Bottom, wantedY, kSurfaceHeightMm);
    state.GuideX.reset();
    state.GuideY.reset();
    if (IsSnapping(state)) {
        // The selection's outline snaps; a snap that would leave the surface is not taken.
        const SnapLines lines = SnapLinesFor(table, table.Selection);
        const AxisSnap sx = SnapSpan(bounds.Left + dx, bounds.Right + dx, lines.X);
        if (sx.Line && ShiftKeptOnSurface(bounds.Left, bounds.Right, dx + sx.Shift,
                                          kSurfaceWidthMm) == dx + sx.Shift) {
            dx += sx.Shift;
            state.GuideX = sx.Line;
        }
        const AxisSnap sy = SnapSpan(bounds.Top + dy, bounds.Bottom + dy, lines.Y);
        if (sy.Line && ShiftKeptOnSurface(bounds.Top, bounds.Bottom, dy + sy.Shift,
                                          kSurfaceHeightMm) == dy + sy.Shift) {
            dy += sy.Shift;
            state.GuideY = sy.Line;
        }
    }
    for (const MouseEditingState::KeyStart& start : state.MoveStarts) {
        if (IsFreeSlot(table, start.Slot))
            continue;
        KeyInfo& key = table[start.Slot];
        SetKeyRect(key, scale, SaturateToInt32(start.Corner.X + dx),
                   SaturateToInt32(start.Corner.Y + dy), key.Width, key.Height);
    }
    return {.Outcome = MouseOutcome::KeyChanged};
}

bool KeysAtTheirStarts(const MouseEditingState& state, const KeyTable& table) {
    for (const MouseEditingState::KeyStart& start : state.MoveStarts) {
        if (table[start.Slot].X != start.Corner.X || table[start.Slot].Y != start.Corner.Y)
            return false;
    }
    return true;
}

// The rubber band reaches (x, y): the keys it touches, added to what the press kept, are the
// selection.
MouseStep StretchBand(MouseEditingState& state, KeyTable& table, int32_t x, int32_t y) {
    state.BandEndX = x;
    state.BandEndY = y;
    KeySelection selection = state.BandBase;
    const KeySelection touched = KeysTouchingBand(table, state.BandStartX, state.BandStartY, x, y);
    for (int slot : touched.Slots())
        selection.Add(slot);
    if (selection == table.Selection)
        return {.Outcome = MouseOutcome::BandMoved};
    table.Selection = selection;
    return {.Outcome =
                selection.IsEmpty() ? MouseOutcome::SelectionCleared : MouseOutcome::KeySelected};
}

// The selected key under the point, the primary one first, then the most recently selected.
std::optional<int> SelectedKeyAtPoint(const KeyTable& table, int32_t x, int32_t y) {
    const std::vector<int>& slots = table.Selection.Slots();
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        if (!IsFreeSlot(table, *slot) && table[*slot].DialogRect.Contains(x, y))
            return *slot;
    }
    return std::nullopt;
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

MouseStep ResizeSelectedKey(MouseEditingState& state, KeyTable& table, const Scale& scale,
                            int32_t x, int32_t y) {
    KeyInfo* key = PrimaryKeyInUse(table);
    if (key == nullptr)
        return Finish(state, {});
    // All in 64 bits, as the corners may lie beyond int32; the results are stored saturated.
    int64_t mx = PixelToMmX(scale, x);
    int64_t my = PixelToMmY(scale, y);
    const int handle = state.ActiveHandle;
    const bool dragsLeft =
        handle == kHandleTopLeft || handle == kHandleMiddleLeft || handle == kHandleBottomLeft;
    const bool dragsRight =
        handle == kHandleTopRight || handle == kHandleMiddleRight || handle == kHandleBottomRight;
    const bool dragsTop =
        handle == kHandleTopLeft || handle == kHandleTopMiddle || handle == kHandleTopRight;
    const bool dragsBottom = handle == kHandleBottomLeft || handle == kHandleBottomMiddle ||
                             handle == kHandleBottomRight;
    std::optional<int64_t> lineX;
    std::optional<int64_t> lineY;
    state.GuideX.reset();
    state.GuideY.reset();
    if (IsSnapping(state)) {
        // The dragged edges follow the pointer, so the pointer's millimetre snaps.
        const SnapLines lines = SnapLinesFor(table, KeySelection::Only(table.Selection.Primary()));
        if (dragsLeft || dragsRight) {
            const AxisSnap snap = SnapSpan(mx, mx, lines.X);
            mx += snap.Shift;
            lineX = snap.Line;
        }
        if (dragsTop || dragsBottom) {
            const AxisSnap snap = SnapSpan(my, my, lines.Y);
            my += snap.Shift;
            lineY = snap.Line;
        }
    }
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
    // A guide only where the edge really reached its line, not stopped short by a limit.
    if (lineX && 2 * (dragsLeft ? left : left + width) == *lineX)
        state.GuideX = lineX;
    if (lineY && 2 * (dragsTop ? top : top + height) == *lineY)
        state.GuideY = lineY;
    return Finish(state, {.Outcome = MouseOutcome::KeyChanged});
}

MouseStep HandleMouseMove(MouseEditingState& state, KeyTable& table, const Scale& scale,
                          bool leftButtonDown, int32_t x, int32_t y) {
    // A drag ends at the first move without the button, also when the release happened
    // outside the window and never reached it.
    bool bandEnded = false;
    if (!leftButtonDown) {
        if (state.AddKeyMode && state.AddKeySizing)
            state.AddKeyMode = false;
        state.MovingKey = false;
        state.ResizingKey = false;
        bandEnded = state.SelectingBand;
        state.SelectingBand = false;
        state.GuideX.reset();
        state.GuideY.reset();
    }
    if (state.SelectingBand) {
        state.CursorKind = MouseCursor::Arrow;
        return Finish(state, StretchBand(state, table, x, y));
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
        return Finish(state, MoveSelectedKeys(state, table, scale, x, y));
    }
    if (state.ResizingKey)
        return ResizeSelectedKey(state, table, scale, x, y);

    Hover(state, table, x, y);
    if (bandEnded)
        return Finish(state, {.Outcome = MouseOutcome::BandMoved});
    return Finish(state, {});
}

MouseStep HandleLeftButtonDown(MouseEditingState& state, KeyTable& table, const Scale& scale,
                               int32_t x, int32_t y, bool pickMany) {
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

    if (pickMany) {
        std::optional<int> picked = SelectedKeyAtPoint(table, x, y);
        if (!picked)
            picked = KeyAtPoint(table, x, y);
        if (picked) {
            ToggleKey(table.Selection, *picked);
            return Finish(state,
                          {.Outcome = table.Selection.IsEmpty() ? MouseOutcome::SelectionCleared
                                                                : MouseOutcome::KeySelected});
        }
    }

    // A press inside a selected key drags the selection, whatever key lies under it too.
    std::optional<int> hit = SelectedKeyAtPoint(table, x, y);
    const bool inSelection = hit.has_value() && !pickMany;
    if (!inSelection)
        hit = KeyAtPoint(table, x, y);
    if (!hit) {
        state.SelectingBand = true;
        state.BandStartX = state.BandEndX = x;
        state.BandStartY = state.BandEndY = y;
        if (pickMany) {
            state.BandBase = table.Selection;
            return Finish(state, {});
        }
        state.BandBase.Clear();
        table.Selection.Clear();
        return Finish(state, {.Outcome = MouseOutcome::SelectionCleared});
    }
    const int slot = *hit;
    if (inSelection) {
        state.ClickSelectsAlone = table.Selection.Count() > 1 ? slot : -1;
        table.Selection.Add(slot);
    } else {
        state.ClickSelectsAlone = -1;
        table.Selection = KeySelection::Only(slot);
    }
    state.MoveStarts.clear();
    for (int selected : SelectedKeySlots(table))
        state.MoveStarts.push_back({selected, {table[selected].X, table[selected].Y}});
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
    if (state.SelectingBand) {
        result = StretchBand(state, table, x, y);
        state.SelectingBand = false;
        return Finish(state, result);
    }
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
    if (state.MovingKey && state.ClickSelectsAlone >= 0 && KeysAtTheirStarts(state, table)) {
        table.Selection = KeySelection::Only(state.ClickSelectsAlone);
        result.Outcome = MouseOutcome::KeySelected;
    }
    state.ClickSelectsAlone = -1;
    state.GuideX.reset();
    state.GuideY.reset();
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
