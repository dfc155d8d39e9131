#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/key_selection.h"

namespace marlo {

// The cursor the main window shows, whatever part of it the pointer is over.
enum class MouseCursor : int32_t {
    Arrow = 0,     // nothing else applies
    Cross = 1,     // a new key is armed and the pointer is over the canvas
    SizeNwse = 2,  // over the top-left or bottom-right handle of the selected key
    SizeNesw = 3,  // over the top-right or bottom-left handle
    SizeWe = 4,    // over the middle-left or middle-right handle
    SizeNs = 5,    // over the top-middle or bottom-middle handle
    SizeAll = 6,   // while a key is being moved
};

// A corner of a key in millimetres; 64 bits, as a key read from a file may reach past int32.
struct MmPoint {
    int64_t X = 0;
    int64_t Y = 0;
    bool operator==(const MmPoint&) const = default;
};

// Which of ResizeCorners holds which corner.
enum ResizeCorner : int {
    kCornerTopLeft = 0,
    kCornerTopRight = 1,
    kCornerBottomLeft = 2,
    kCornerBottomRight = 3,
};

// What the mouse is doing on the canvas. The main window holds one beside its key table; a
// default-constructed value is the idle state of a freshly started window.
struct MouseEditingState {
    // Armed by "Add Key": the next left press in the keyboard area places a new key. Stays set
    // while that key is being sized.
    bool AddKeyMode = false;
    // The new key has been placed; while AddKeyMode is also set, moving the pointer sizes it.
    // Only arming a new placement clears it.
    bool AddKeySizing = false;
    bool MovingKey = false;
    bool ResizingKey = false;
    MouseCursor CursorKind = MouseCursor::Arrow;
    // The handle of the selected key last found under the pointer.
    int32_t ActiveHandle = 0;
    // Client pixels of the last press that placed a key or started a move or a resize.
    int32_t PressX = 0;
    int32_t PressY = 0;
    // Millimetres from the moved key's left and top edges to the press point.
    int32_t GrabOffsetX = 0;
    int32_t GrabOffsetY = 0;
    // The selected key's corners when the resize started, in ResizeCorner order.
    std::array<MmPoint, 4> ResizeCorners{};

    // The selected keys' top-left corners when a move started: every selected key follows the
    // primary one, keeping its offset.
    struct KeyStart {
        int Slot = -1;
        MmPoint Corner{};
        bool operator==(const KeyStart&) const = default;
    };
    std::vector<KeyStart> MoveStarts{};
    // A press on a key of a larger selection: a release that moved nothing selects it alone, as a
    // click on a key does; -1 otherwise.
    int32_t ClickSelectsAlone = -1;

    // A drag that started off the keys draws a rubber band from (BandStartX, BandStartY) to
    // (BandEndX, BandEndY), client pixels; the keys it touches join BandBase as the selection.
    bool SelectingBand = false;
    int32_t BandStartX = 0;
    int32_t BandStartY = 0;
    int32_t BandEndX = 0;
    int32_t BandEndY = 0;
    KeySelection BandBase{};

    // View > Snap to Keys: moved and resized edges and centres snap to other keys' and the
    // surface's; SnapSuspended (Alt held) turns it off for the event at hand.
    bool SnapToKeys = false;
    bool SnapSuspended = false;
    // The lines the last move or resize step snapped to, in half millimetres: the guides the
    // window draws while the drag goes on.
    std::optional<int64_t> GuideX{};
    std::optional<int64_t> GuideY{};

    bool operator==(const MouseEditingState&) const = default;
};

// What a mouse event did to the layout and the selection.
enum class MouseOutcome {
    None,              // nothing the canvas shows changed
    KeySelected,       // a key was placed, pressed or picked: the primary key is another one
    KeyChanged,        // the selected key was sized, moved or resized
    SelectionCleared,  // a press hit no key: nothing is selected
    BandMoved,         // the rubber band moved or ended; the selection is as it was
};

// The outcome of one mouse event, and the cursor the window shows afterwards.
struct MouseStep {
    MouseOutcome Outcome = MouseOutcome::None;
    MouseCursor Cursor = MouseCursor::Arrow;

    bool operator==(const MouseStep&) const = default;
};

}  // namespace marlo
