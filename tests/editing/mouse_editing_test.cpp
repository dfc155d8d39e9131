/*
 * Feeds scripted mouse and key events to the canvas editing handlers and checks the key table and
 * editing state they leave. Each scenario gives starting keys, a selected slot and a list of
 * events. Apply turns each event into one handler call, or into a direct table edit for the Delete
 * key. The parameterised test then checks the selection, every slot's rectangle, the last
 * MouseStep and the mode flags. Further tests go through every resize handle, hover cursors,
 * placing a key into a full table, which fields a newly placed key resets, and keys whose size is
 * close to the int32 limit.
 */
#include "editing/mouse_editing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "model/geometry.h"
#include "model/key_table.h"

namespace marlo {
namespace {

// Most cases use this scale, and the pixel and millimetre figures in this file's comments are
// worked out at it.
const Scale kUnit = ComputeScale(1150, 698);
// A scale where PixelToMmX and PixelToMmPlacementX disagree at x 46, and the Y forms at y 600.
const Scale kWide = ComputeScale(1366, 705);

// A slot and its rectangle in millimetres, compared with KeyInfo's X, Y, Width and Height.
struct KeySpec {
    int slot;
    int32_t x, y, width, height;
};

// Apply maps each member to a single handler call or table edit.
enum class Step {
    Arm,             // the "Add Key" button with a free slot
    Hover,           // mouse move, left button up
    Drag,            // mouse move, left button down
    Press,           // left button down
    Release,         // left button up at (x, y)
    RightPress,      // right button down
    DeleteSelected,  // the Delete key, between mouse events
};

// Client pixel coordinates; Arm, RightPress and DeleteSelected ignore them.
struct Event {
    Step step;
    int32_t x = 0;
    int32_t y = 0;
};

// Expected values of the state's AddKeyMode, MovingKey and ResizingKey after the last event.
struct Flags {
    bool addKeyMode = false;
    bool movingKey = false;
    bool resizingKey = false;
};

// One scripted case; scale points at kUnit or kWide.
struct Scenario {
    const char* name;
    const Scale* scale;
    std::vector<KeySpec> keys;
    int selected;  // the selected slot before the events, marked
    // Pixels become millimetres as (x - 32) / 6 and (y - 252) / 6, rounded down. For example, in
    // NewKeyFollowsTheDrag the press at (100, 300) gives (11, 8) and the drag to (160, 330) gives
    // (21, 13), so the new key is 10 by 5.
    std::vector<Event> events;
    // The expected primary slot, -1 for none. It is also the only slot holding a key that may
    // carry a mark.
    int expectSelected;
    // In PlacementNearTheRightEdgeIsPulledBack, for instance, x 1110 is millimetre 179; a 4 mm key
    // there would pass the 181 mm border, so it is placed at 177.
    std::vector<KeySpec> expectKeys;  // slots to check afterwards; every other slot is free
    MouseStep expectLast;             // what the last event did, and the cursor it left
    Flags expectFlags;
};

// gtest prints a failing case's parameter: its name, not a dump of the record's bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

// Every slot starts free, and only the listed slots get rectangles.
KeyTable MakeTable(const Scale& scale, const std::vector<KeySpec>& keys, int selected) {
    KeyTable table;
    ResetKeyTable(table, scale);
    for (const KeySpec& k : keys)
        SetKeyRect(table[k.slot], scale, k.x, k.y, k.width, k.height);
    // May name a free slot, as a rectangle edit can leave the selected key.
    table.Selection = KeySelection::Only(selected);
    return table;
}

// Arm and DeleteSelected go through no mouse handler, so they report the state's current cursor
// with the default outcome.
MouseStep Apply(const Event& e, MouseEditingState& state, KeyTable& table, const Scale& scale) {
    switch (e.step) {
        case Step::Arm:
            ArmKeyPlacement(state);
            return {.Cursor = state.CursorKind};
        case Step::Hover:
            return HandleMouseMove(state, table, scale, false, e.x, e.y);
        case Step::Drag:
            return HandleMouseMove(state, table, scale, true, e.x, e.y);
        case Step::Press:
            return HandleLeftButtonDown(state, table, scale, e.x, e.y);
        case Step::Release:
            return HandleLeftButtonUp(state, table, scale, e.x, e.y);
        case Step::RightPress:
            return HandleRightButtonDown(state);
        case Step::DeleteSelected:
            // This acts like the Delete key: it empties the primary slot and clears the selection
            // but leaves the mouse state as it is. The Delete scenarios rely on that to check that
            // a later drag notices the key is gone.
            ClearKey(table, table.Selection.Primary(), scale);
            table.Selection.Clear();
            return {.Cursor = state.CursorKind};
    }
    // Only reached for a value outside the enum; it returns a default step.
    return {};
}

using enum Step;
using R = MouseStep;
using O = MouseOutcome;
using C = MouseCursor;

// At scale 1.0 a millimetre is 6 pixels and millimetre (0, 0) is client (32, 252). The key
// {10, 10, 20, 10} used below has DialogRect (92, 312, 212, 372); its top-left handle is centred
// on (92, 312) and its bottom-right handle on (212, 372).
const std::vector<Scenario> kScenarios = {
    {"PlacementNearTheRightEdgeIsPulledBack",
     &kUnit,
     {},
     -1,
     {{Arm}, {Hover, 1110, 300}, {Press, 1110, 300}},
     0,
     {{0, 177, 8, 4, 4}},
     {.Outcome = O::KeySelected, .Cursor = C::Cross},
     {.addKeyMode = true}},
    {"NewKeyFollowsTheDrag",
     &kUnit,
     {},
     -1,
     {{Arm}, {Press, 100, 300}, {Drag, 160, 330}},
     0,
     {{0, 11, 8, 10, 5}},
     {.Outcome = O::KeyChanged, .Cursor = C::Cross},
     {.addKeyMode = true}},
    {"NewKeyDraggedBackAbovePressStaysFourByFour",
     &kUnit,
     {},
     -1,
     {{Arm}, {Press, 100, 300}, {Drag, 160, 330}, {Drag, 90, 290}},
     0,
     {{0, 11, 8, 4, 4}},
     {.Outcome = O::KeyChanged, .Cursor = C::Cross},
     {.addKeyMode = true}},
    {"NewKeyStopsAtTheSurfaceBorder",
     &kUnit,
     {},
     -1,
     {{Arm}, {Press, 1000, 600}, {Drag, 1149, 697}},
     0,
     {{0, 161, 58, 20, 11}},
     {.Outcome = O::KeyChanged, .Cursor = C::Cross},
     {.addKeyMode = true}},
    {"NewKeyGoesToTheFirstFreeSlot",
     &kUnit,
     {{0, 0, 0, 10, 10}, {2, 20, 0, 10, 10}},
     0,
     {{Arm}, {Press, 400, 400}},
     1,
     {{0, 0, 0, 10, 10}, {1, 61, 24, 4, 4}, {2, 20, 0, 10, 10}},
     {.Outcome = O::KeySelected},
     {.addKeyMode = true}},
    {"PressInTheMarginCancelsPlacement",
     &kUnit,
     {},
     -1,
     {{Arm}, {Hover, 100, 240}, {Press, 100, 240}},
     -1,
     {},
     {.Cursor = C::Arrow},
     {}},
    {"ArmedCursorIsCrossOnlyOverTheCanvas",
     &kUnit,
     {},
     -1,
     {{Arm}, {Hover, 100, 219}},
     -1,
     {},
     {.Cursor = C::Arrow},
     {.addKeyMode = true}},
    {"RightPressCancelsPlacement",
     &kUnit,
     {},
     -1,
     {{Arm}, {Hover, 100, 300}, {RightPress}, {Press, 100, 300}},
     -1,
     {},
     {.Outcome = O::SelectionCleared, .Cursor = C::Arrow},
     {}},
    {"RightPressEndsSizingWithTheSizeReached",
     &kUnit,
     {},
     -1,
     {{Arm}, {Press, 100, 300}, {Drag, 160, 330}, {RightPress}, {Drag, 300, 400}},
     0,
     {{0, 11, 8, 10, 5}},
     {.Cursor = C::Arrow},
     {}},
    {"ReleaseEndsSizing",
     &kUnit,
     {},
     -1,
     {{Arm}, {Press, 100, 300}, {Drag, 160, 330}, {Release, 160, 330}, {Drag, 300, 400}},
     0,
     {{0, 11, 8, 10, 5}},
     {.Cursor = C::Arrow},
     {}},
    {"MoveWithoutButtonEndsSizing",
     &kUnit,
     {},
     -1,
     {{Arm}, {Press, 100, 300}, {Hover, 160, 330}, {Drag, 200, 400}},
     0,
     {{0, 11, 8, 4, 4}},
     {.Cursor = C::Arrow},
     {}},
    // The finished sizing leaves AddKeySizing behind; arming again must not resize that key.
    {"ArmingAgainDoesNotSizeThePreviousKey",
     &kUnit,
     {},
     -1,
     {{Arm}, {Press, 100, 300}, {Release, 100, 300}, {Arm}, {Hover, 300, 400}},
     0,
     {{0, 11, 8, 4, 4}},
     {.Cursor = C::Cross},
     {.addKeyMode = true}},
    {"OverlappingKeysTheLowerSlotWins",
     &kUnit,
     {{2, 10, 10, 20, 10}, {7, 15, 12, 20, 10}},
     -1,  // a press inside the selected key would drag it instead
     {{Press, 155, 345}},
     2,
     {{2, 10, 10, 20, 10}, {7, 15, 12, 20, 10}},
     {.Outcome = O::KeySelected},
     {.movingKey = true}},
    {"PressAndReleaseOnAKeyOnlySelects",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     -1,
     {{Press, 98, 320}, {Release, 98, 320}},
     0,
     {{0, 10, 10, 20, 10}},
     {},
     {}},
    {"MovedKeyStopsAtTheRightBorder",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     -1,
     {{Press, 98, 320}, {Drag, 1149, 320}},
     0,
     {{0, 161, 10, 20, 10}},
     {.Outcome = O::KeyChanged, .Cursor = C::SizeAll},
     {.movingKey = true}},
    {"MovedKeyStopsAtTheTopLeftCorner",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     -1,
     {{Press, 98, 320}, {Drag, 0, 0}},
     0,
     {{0, 0, 0, 20, 10}},
     {.Outcome = O::KeyChanged, .Cursor = C::SizeAll},
     {.movingKey = true}},
    {"MovedKeyStopsAtTheBottomBorder",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     -1,
     {{Press, 98, 320}, {Drag, 300, 697}},
     0,
     {{0, 43, 59, 20, 10}},
     {.Outcome = O::KeyChanged, .Cursor = C::SizeAll},
     {.movingKey = true}},
    {"MovedKeyKeepsItsGrabOffset",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     -1,
     {{Press, 140, 340}, {Drag, 200, 400}},
     0,
     {{0, 20, 20, 20, 10}},
     {.Outcome = O::KeyChanged, .Cursor = C::SizeAll},
     {.movingKey = true}},
    {"ReleaseEndsAMoveWithoutRedrawing",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     -1,
     {{Press, 98, 320}, {Drag, 200, 330}, {Release, 200, 330}},
     0,
     {{0, 27, 12, 20, 10}},
     {.Cursor = C::SizeAll},
     {}},
    // Moves may be lost when the pointer is faster than the window: the key still ends where
    // the button was released, for a move, a resize and the sizing of a new key alike.
    {"ReleaseAwayFromTheLastMoveEndsTheMoveThere",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     -1,
     {{Press, 98, 320}, {Drag, 200, 330}, {Release, 320, 380}},
     0,
     {{0, 47, 20, 20, 10}},
     {.Outcome = O::KeyChanged, .Cursor = C::SizeAll},
     {}},
    {"ReleaseAwayFromTheLastMoveEndsTheResizeThere",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     0,
     {{Hover, 212, 372}, {Press, 212, 372}, {Drag, 250, 380}, {Release, 392, 398}},
     0,
     {{0, 10, 10, 50, 14}},
     {.Outcome = O::KeyChanged, .Cursor = C::SizeNwse},
     {}},
    {"ReleaseAwayFromTheLastMoveEndsTheSizingThere",
     &kUnit,
     {},
     -1,
     {{Arm}, {Press, 100, 300}, {Release, 160, 330}},
     0,
     {{0, 11, 8, 10, 5}},
     {.Outcome = O::KeyChanged, .Cursor = C::Cross},
     {}},
    {"ReleaseWithoutADragChangesNothing",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     0,
     {{Hover, 500, 500}, {Release, 600, 600}},
     0,
     {{0, 10, 10, 20, 10}},
     {.Cursor = C::Arrow},
     {}},
    {"ReleaseOutsideThenMoveEndsTheDrag",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     -1,
     {{Press, 98, 320}, {Drag, 200, 330}, {Hover, 500, 500}, {Hover, 600, 600}},
     0,
     {{0, 27, 12, 20, 10}},
     {.Cursor = C::Arrow},
     {}},
    {"TopLeftHandleDraggedPastTheKey",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     0,
     {{Hover, 92, 312}, {Press, 92, 312}, {Drag, 600, 600}},
     0,
     {{0, 26, 16, 4, 4}},
     {.Outcome = O::KeyChanged, .Cursor = C::SizeNwse},
     {.resizingKey = true}},
    {"BottomRightHandleDraggedToTheClientCorner",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     0,
     {{Hover, 212, 372}, {Press, 212, 372}, {Drag, 1149, 697}},
     0,
     {{0, 10, 10, 171, 59}},
     {.Outcome = O::KeyChanged, .Cursor = C::SizeNwse},
     {.resizingKey = true}},
    {"PressOnAHandleStartsAResizeWithoutRedrawing",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     0,
     {{Hover, 212, 372}, {Press, 212, 372}},
     0,
     {{0, 10, 10, 20, 10}},
     {.Cursor = C::SizeNwse},
     {.resizingKey = true}},
    {"HandleOverAnotherKeyResizesTheSelectedKey",
     &kUnit,
     {{0, 29, 19, 10, 10}, {5, 10, 10, 20, 10}},
     5,
     {{Hover, 212, 372}, {Press, 212, 372}, {Drag, 260, 400}},
     5,
     {{0, 29, 19, 10, 10}, {5, 10, 10, 28, 14}},
     {.Outcome = O::KeyChanged, .Cursor = C::SizeNwse},
     {.resizingKey = true}},
    // Without a hover the cursor does not say "handle", so the key under the point is taken.
    {"PressWithoutHoverOnAHandleSelectsTheKeyBelow",
     &kUnit,
     {{0, 29, 19, 10, 10}, {5, 10, 10, 20, 10}},
     5,
     {{Press, 212, 372}},
     0,
     {{0, 29, 19, 10, 10}, {5, 10, 10, 20, 10}},
     {.Outcome = O::KeySelected},
     {.movingKey = true}},
    {"ReleaseOutsideThenMoveEndsAResize",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     0,
     {{Hover, 212, 372}, {Press, 212, 372}, {Drag, 260, 400}, {Hover, 700, 600}, {Drag, 900, 650}},
     0,
     {{0, 10, 10, 28, 14}},
     {.Cursor = C::Arrow},
     {}},
    {"ClickOnEmptyCanvasClearsTheSelection",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     0,
     {{Press, 600, 600}},
     -1,
     {{0, 10, 10, 20, 10}},
     {.Outcome = O::SelectionCleared},
     {}},
    {"ClickInTheControlBandClearsTheSelection",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     0,
     {{Press, 20, 20}},
     -1,
     {{0, 10, 10, 20, 10}},
     {.Outcome = O::SelectionCleared},
     {}},
    // The Delete key can act while the button is held (focus on the "Add Key" button).
    {"DeleteDuringAMoveStopsTheMove",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     -1,
     {{Press, 98, 320}, {DeleteSelected}, {Drag, 300, 400}},
     -1,
     {},
     {.Cursor = C::SizeAll},
     {.movingKey = true}},
    {"DeleteDuringAResizeStopsTheResize",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     0,
     {{Hover, 212, 372}, {Press, 212, 372}, {DeleteSelected}, {Drag, 300, 400}},
     -1,
     {},
     {.Cursor = C::SizeNwse},
     {.resizingKey = true}},
    {"DeleteDuringSizingStopsTheSizing",
     &kUnit,
     {},
     -1,
     {{Arm}, {Press, 100, 300}, {DeleteSelected}, {Drag, 300, 400}},
     -1,
     {},
     {.Cursor = C::Cross},
     {.addKeyMode = true}},
    {"StaleResizeCursorAfterDeleteDoesNotResize",
     &kUnit,
     {{0, 10, 10, 20, 10}},
     0,
     {{Hover, 92, 312}, {DeleteSelected}, {Press, 92, 312}},
     -1,
     {},
     {.Outcome = O::SelectionCleared, .Cursor = C::SizeNwse},
     {}},
    // The selection left on a free slot (a rectangle edit emptied it): no handles to grab.
    {"FreeSelectedSlotHasNoHandles",
     &kUnit,
     {},
     3,
     {{Hover, 32, 252}, {Press, 32, 252}},
     -1,
     {},
     {.Outcome = O::SelectionCleared},
     {}},
    {"PlacementTruncatesTheOffsetFirst",
     &kWide,
     {},
     -1,
     {{Arm}, {Press, 46, 600}},
     0,
     {{0, 0, 56, 4, 4}},
     {.Outcome = O::KeySelected},
     {.addKeyMode = true}},
    // DialogRect of {10, 20, 30, 10} at this scale starts at (109, 375).
    {"MovingUsesThePlainConversion",
     &kWide,
     {{0, 10, 20, 30, 10}},
     -1,
     {{Press, 109, 375}, {Drag, 46, 600}},
     0,
     {{0, 1, 57, 30, 10}},
     {.Outcome = O::KeyChanged, .Cursor = C::SizeAll},
     {.movingKey = true}},
};

// One test instance is made for each entry of kScenarios.
class MouseEditingScenario : public testing::TestWithParam<Scenario> {};

// The events are applied in order, and only the MouseStep of the last one is checked.
TEST_P(MouseEditingScenario, EndsInTheExpectedState) {
    const Scenario& s = GetParam();
    const Scale& scale = *s.scale;
    KeyTable table = MakeTable(scale, s.keys, s.selected);
    MouseEditingState state;
    MouseStep last;
    for (const Event& e : s.events)
        last = Apply(e, state, table, scale);

    EXPECT_EQ(table.Selection.Primary(), s.expectSelected);
    // Only keys show marks.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Free slots are skipped, so a mark left on an emptied slot does not fail the check.
        if (!IsFreeSlot(table, slot)) {
            EXPECT_EQ(table.Selection.IsMarked(slot), slot == s.expectSelected) << "slot " << slot;
        }
    }

    // Each slot listed in expectKeys is checked in detail, and every slot not listed must be free,
    // so an unexpected new key fails.
    std::vector<bool> checked(kSlotCount, false);
    for (const KeySpec& k : s.expectKeys) {
        const KeyInfo& key = table[k.slot];
        KeyInfo expected;
        // The expected DialogRect comes from the same SetKeyRect conversion the table uses, at the
        // scenario's scale.
        SetKeyRect(expected, scale, k.x, k.y, k.width, k.height);
        EXPECT_EQ(key.X, k.x) << "slot " << k.slot;
        EXPECT_EQ(key.Y, k.y) << "slot " << k.slot;
        EXPECT_EQ(key.Width, k.width) << "slot " << k.slot;
        EXPECT_EQ(key.Height, k.height) << "slot " << k.slot;
        EXPECT_EQ(key.DialogRect, expected.DialogRect) << "slot " << k.slot;
        checked[static_cast<size_t>(k.slot)] = true;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!checked[static_cast<size_t>(slot)]) {
            EXPECT_TRUE(IsFreeSlot(table, slot)) << "slot " << slot;
        }
    }

    EXPECT_EQ(last.Outcome, s.expectLast.Outcome);
    EXPECT_EQ(last.Cursor, s.expectLast.Cursor);
    // The cursor must be both returned by the last event and kept in the state.
    EXPECT_EQ(state.CursorKind, s.expectLast.Cursor);
    EXPECT_EQ(state.AddKeyMode, s.expectFlags.addKeyMode);
    EXPECT_EQ(state.MovingKey, s.expectFlags.movingKey);
    EXPECT_EQ(state.ResizingKey, s.expectFlags.resizingKey);
}

// The name generator gives each instance its scenario name; gtest requires these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Canvas, MouseEditingScenario, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return std::string(info.param.name);
                         });

// Every handle of a key {50, 20, 20, 10}: the cursor it shows, then one drag from it. Edges
// opposite the handle stay; dragged edges stop 4 mm short of them and at the surface border.
TEST(MouseEditing, EachHandleShowsItsCursorAndResizesFromItsEdges) {
    // The expected results fix the handle order: 0 to 2 along the top from left to right, 3 left,
    // 4 right, and 5 to 7 along the bottom. For example, handle 0 dragged to millimetre (60, 25)
    // moves the left edge to 60 and the top edge to 25 while the right edge stays at 70 and the
    // bottom at 30, which gives {60, 25, 10, 5}.
    struct Case {
        int handle;
        int32_t toX, toY;  // client pixels of the drag
        MouseCursor cursor;
        KeySpec expect;
    };
    // (395, 405) is millimetre (60, 25); (0, 0) is (-5, -42); (1149, 697) is (186, 74).
    const Case cases[] = {
        {0, 395, 405, C::SizeNwse, {0, 60, 25, 10, 5}},
        {1, 395, 405, C::SizeNs, {0, 50, 25, 20, 5}},
        {2, 395, 405, C::SizeNesw, {0, 50, 25, 10, 5}},
        {3, 395, 405, C::SizeWe, {0, 60, 20, 10, 10}},
        {4, 395, 405, C::SizeWe, {0, 50, 20, 10, 10}},
        {5, 395, 405, C::SizeNesw, {0, 60, 20, 10, 5}},
        {6, 395, 405, C::SizeNs, {0, 50, 20, 20, 5}},
        {7, 395, 405, C::SizeNwse, {0, 50, 20, 10, 5}},
        {0, 0, 0, C::SizeNwse, {0, 0, 0, 70, 30}},
        {2, 0, 0, C::SizeNesw, {0, 50, 0, 4, 30}},
        {5, 0, 0, C::SizeNesw, {0, 0, 20, 70, 4}},
        {7, 0, 0, C::SizeNwse, {0, 50, 20, 4, 4}},
        {0, 1149, 697, C::SizeNwse, {0, 66, 26, 4, 4}},
        {4, 1149, 697, C::SizeWe, {0, 50, 20, 131, 10}},
        {6, 1149, 697, C::SizeNs, {0, 50, 20, 20, 49}},
        {7, 1149, 697, C::SizeNwse, {0, 50, 20, 131, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "handle " << c.handle << " to " << c.toX << "," << c.toY);
        // The table is rebuilt for every case, so each drag starts from the key {50, 20, 20, 10}.
        KeyTable table = MakeTable(kUnit, {{0, 50, 20, 20, 10}}, 0);
        MouseEditingState state;
        const Rect& handle = table[0].DialogHandles[static_cast<size_t>(c.handle)];
        // A point 3 pixels in from the handle rectangle's top-left corner.
        const int32_t hx = handle.left + 3;
        const int32_t hy = handle.top + 3;

        // Hovering is what chooses the handle: it sets ActiveHandle, and the press that follows
        // starts a resize from that handle.
        EXPECT_EQ(HandleMouseMove(state, table, kUnit, false, hx, hy).Cursor, c.cursor);
        EXPECT_EQ(state.ActiveHandle, c.handle);
        HandleLeftButtonDown(state, table, kUnit, hx, hy);
        ASSERT_TRUE(state.ResizingKey);
        // At the press the key's corners are recorded in millimetres as top-left, top-right,
        // bottom-left and bottom-right.
        EXPECT_EQ(state.ResizeCorners,
                  (std::array<MmPoint, 4>{MmPoint{50, 20}, {70, 20}, {50, 30}, {70, 30}}));
        // An intermediate step first: the result depends only on the final pointer.
        HandleMouseMove(state, table, kUnit, true, 700, 500);
        HandleMouseMove(state, table, kUnit, true, c.toX, c.toY);

        const KeyInfo& key = table[0];
        EXPECT_EQ(key.X, c.expect.x);
        EXPECT_EQ(key.Y, c.expect.y);
        EXPECT_EQ(key.Width, c.expect.width);
        EXPECT_EQ(key.Height, c.expect.height);
    }
}

// Each hover returns the default outcome, so nothing asks for a redraw. Only the cursor changes,
// and only over a handle of the selected key.
TEST(MouseEditing, HoverOffTheHandlesShowsTheArrowAndNeverRedraws) {
    KeyTable table = MakeTable(kUnit, {{0, 10, 10, 20, 10}}, 0);
    MouseEditingState state;
    EXPECT_EQ(HandleMouseMove(state, table, kUnit, false, 212, 372), (R{.Cursor = C::SizeNwse}));
    EXPECT_EQ(HandleMouseMove(state, table, kUnit, false, 150, 340), (R{.Cursor = C::Arrow}));
    // Handles of an unselected key do nothing.
    table.Selection.Clear();
    EXPECT_EQ(HandleMouseMove(state, table, kUnit, false, 212, 372), (R{.Cursor = C::Arrow}));
}

// Every slot gets a 5 by 5 key, 30 to a row at 6 mm steps and 30 mm between rows. Slot 31, for
// example, sits at (6, 30).
TEST(MouseEditing, PlacementWithAFullTableCancelsAndChangesNothing) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    for (int slot = 0; slot < kSlotCount; ++slot)
        SetKeyRect(table[slot], kUnit, (slot % 30) * 6, (slot / 30) * 30, 5, 5);
    table.Selection = KeySelection::Only(4);
    const KeyTable before = table;
    MouseEditingState state;

    ArmKeyPlacement(state);
    // With no free slot the press returns the arrow cursor with no outcome and disarms placement.
    EXPECT_EQ(HandleLeftButtonDown(state, table, kUnit, 600, 600), (R{.Cursor = C::Arrow}));
    EXPECT_FALSE(state.AddKeyMode);
    HandleMouseMove(state, table, kUnit, true, 900, 650);
    // The copy taken before the events includes the selection, so the whole table, selection
    // included, must be unchanged.
    EXPECT_EQ(table, before);
}

TEST(MouseEditing, PlaceNewKeyResetsTheLegendButKeepsTheKeyValueAndBeep) {
    // Slot 1 is free but still carries old values; PlaceNewKey should use it as the first free
    // slot.
    KeyTable table = MakeTable(kUnit, {{0, 0, 0, 10, 10}}, 0);
    KeyInfo& slot1 = table[1];
    slot1.Label = "Kept";
    slot1.KeycodeName = "A";
    slot1.Keycode = 0x04;
    slot1.BeepPitch = 9;
    slot1.FillColor = 0x123456;
    slot1.BorderThickness = 3;
    slot1.Image = "/tmp/old.png";

    EXPECT_EQ(PlaceNewKey(table, kUnit, 40, 30), 1);
    EXPECT_EQ(table.Selection.Primary(), 1);
    EXPECT_FALSE(table.Selection.IsMarked(0));
    EXPECT_TRUE(table.Selection.IsMarked(1));
    EXPECT_EQ(slot1.Label, "Kept");
    EXPECT_EQ(slot1.KeycodeName, "A");
    EXPECT_EQ(slot1.Keycode, 0x04);
    EXPECT_EQ(slot1.BeepPitch, 9);
    // Fill colour, border, image and label alignment go back to their defaults, while label,
    // keycode and beep pitch keep their old values.
    EXPECT_EQ(slot1.FillColor, kDefaultFillColor);
    EXPECT_EQ(slot1.BorderThickness, 0);
    EXPECT_EQ(slot1.Image, "");
    EXPECT_EQ(slot1.LabelAlign, kDefaultLabelAlign);
    EXPECT_EQ(slot1.X, 40);
    // The key is placed at the given millimetre point with a width of 4.
    EXPECT_EQ(slot1.Width, 4);
}

// A key read from a file may be nearly 2^31 mm wide or high: the sums of the move and resize
// rules must not wrap past the clamps. (392, 398) is millimetre (60, 24) at scale 1.0.
TEST(MouseEditing, KeysNearTheNumberLimitStillMeetTheClamps) {
    constexpr int32_t kHuge = 2147483640;
    struct Case {
        const char* name;
        KeySpec key;
        std::vector<Event> events;
        KeySpec expect;
    };
    // The press at (100, 320) is millimetre (11, 11), 1 mm inside the key at (10, 10), so the drag
    // would put the key at (59, 23). A move is clamped so the far edge stays within 181 by 69 mm,
    // which puts x at 181 - kHuge (or y at 69 - kHuge), even though 59 + kHuge itself is beyond
    // int32.
    const Case cases[] = {
        {"MoveWideKey",
         {0, 10, 10, kHuge, 10},
         {{Press, 100, 320}, {Drag, 392, 398}},
         {0, 181 - kHuge, 23, kHuge, 10}},
        {"MoveHighKey",
         {0, 10, 10, 10, kHuge},
         {{Press, 100, 320}, {Drag, 392, 398}},
         {0, 59, 69 - kHuge, 10, kHuge}},
        // The right edge, 10 + kHuge, lies past int32 and stays where it was.
        {"ResizeWideKeyFromTheTopLeft",
         {0, 10, 10, kHuge, 10},
         {{Hover, 92, 312}, {Press, 92, 312}, {Drag, 392, 398}},
         {0, 60, 16, kHuge - 50, 4}},
        {"ResizeHighKeyFromTheTopLeft",
         {0, 10, 10, 10, kHuge},
         {{Hover, 92, 312}, {Press, 92, 312}, {Drag, 392, 398}},
         {0, 16, 24, 4, kHuge - 14}},
    };
    // Only the final rectangle is checked for each case, not the returned steps.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyTable table = MakeTable(kUnit, {c.key}, 0);
        MouseEditingState state;
        for (const Event& e : c.events)
            Apply(e, state, table, kUnit);
        const KeyInfo& key = table[0];
        EXPECT_EQ(key.X, c.expect.x);
        EXPECT_EQ(key.Y, c.expect.y);
        EXPECT_EQ(key.Width, c.expect.width);
        EXPECT_EQ(key.Height, c.expect.height);
    }
}

}  // namespace
}  // namespace marlo
