/*
 * Carries out the Arrange menu's actions on the selected keys that hold a key. ArrangeCommand
 * copies each key's rectangle into a 64-bit box. Distribute then spreads the boxes along one axis,
 * or Aligned measures each box against the primary key's box. Each result is kept on the surface
 * by OnSurface, narrowed to int32 and written through SetKeyRect. Keys that had to stop at the
 * edge are named together in one log line. CanArrange gates the command, so Distribute always gets
 * at least three boxes and the other actions at least two.
 */
#include "editing/arrange.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editing/key_commands.h"
#include "editing/selection.h"
#include "model/design_units.h"
#include "model/geometry.h"
#include "model/truncate.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// A key's rectangle in millimetres, in 64 bits: keys read from files may lie anywhere in int32.
struct MmBox {
    int64_t X = 0;
    int64_t Y = 0;
    int64_t Width = 0;
    int64_t Height = 0;
    bool operator==(const MmBox&) const = default;
};

// Widening to 64 bits here comes before any sum such as X + Width, so those sums cannot overflow
// for keys anywhere in int32.
MmBox BoxOf(const KeyInfo& key) {
    return {key.X, key.Y, key.Width, key.Height};
}

// Halves and rounds toward negative infinity, where plain division truncates toward zero: 7 gives
// 3, and -7 gives -(8 / 2) = -4 rather than -3.
int64_t FloorHalf(int64_t value) {
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// The position held on the surface; a size larger than the surface is cut to it.
MmBox OnSurface(MmBox box) {
    // Sizes are cut first so that the clamp's upper bound, the surface size less the key's size,
    // is never below its lower bound of zero. For example, a 10 mm key at X = -3 ends at X = 0.
    box.Width = std::min<int64_t>(box.Width, kSurfaceWidthMm);
    box.Height = std::min<int64_t>(box.Height, kSurfaceHeightMm);
    box.X = std::clamp<int64_t>(box.X, 0, kSurfaceWidthMm - box.Width);
    box.Y = std::clamp<int64_t>(box.Y, 0, kSurfaceHeightMm - box.Height);
    return box;
}

// Changes only the edge or size the action names, measured from the primary box. The primary key
// gets its own values back, so it never moves. The Distribute actions return the box unchanged.
MmBox Aligned(ArrangeAction action, MmBox box, const MmBox& primary) {
    switch (action) {
        case ArrangeAction::AlignLeft:
            box.X = primary.X;
            break;
        case ArrangeAction::AlignRight:
            // Right edges meet: a key 20 wide against a primary at X 50, width 30, gets X = 50 +
            // 30 - 20 = 60.
            box.X = primary.X + primary.Width - box.Width;
            break;
        case ArrangeAction::AlignTop:
            box.Y = primary.Y;
            break;
        case ArrangeAction::AlignBottom:
            box.Y = primary.Y + primary.Height - box.Height;
            break;
        case ArrangeAction::AlignCentresHorizontally:
            // Whole millimetres: an odd difference of widths leaves the key half a millimetre left.
            box.X = FloorHalf(2 * primary.X + primary.Width - box.Width);
            break;
        case ArrangeAction::AlignCentresVertically:
            // Example: primary Y 10, height 15, and a key of height 8 give FloorHalf(20 + 15 - 8)
            // = FloorHalf(27) = 13.
            box.Y = FloorHalf(2 * primary.Y + primary.Height - box.Height);
            break;
        case ArrangeAction::MakeSameWidth:
            box.Width = primary.Width;
            break;
        case ArrangeAction::MakeSameHeight:
            box.Height = primary.Height;
            break;
        case ArrangeAction::MakeSameSize:
            box.Width = primary.Width;
            box.Height = primary.Height;
            break;
        default:
            break;
    }
    return box;
}

// Floor division: C++ truncates, so when the remainder is non-zero and the signs differ, the
// quotient is one too high and is lowered. For example, -7 / 2 gives -3, which becomes -4.
// Distribute needs this when overlapping keys make the space negative.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Equal gaps between edges along one axis. The keys are taken in the order of their leading
// edges (then their slots); the first and the last stay. Whole millimetres: when the space does
// not divide evenly, the first gaps are a millimetre wider.
void Distribute(bool horizontally, const std::vector<int>& slots, std::vector<MmBox>& boxes) {
    // The indices are sorted instead of the boxes, so each new position is written back to the box
    // of the same slot.
    std::vector<size_t> order(slots.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto start = [&](size_t i) { return horizontally ? boxes[i].X : boxes[i].Y; };
    const auto length = [&](size_t i) { return horizontally ? boxes[i].Width : boxes[i].Height; };
    // Keys sharing a leading edge are ordered by slot, so the same layout always gives the same
    // order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return start(a) != start(b) ? start(a) < start(b) : slots[a] < slots[b];
    });
    const size_t first = order.front();
    const size_t last = order.back();
    int64_t inner = 0;
    for (size_t i = 1; i + 1 < order.size(); ++i)
        inner += length(order[i]);
    // space is what lies between the first key's trailing edge and the last key's leading edge,
    // less the inner keys' lengths. Example: first at X 0, width 10; last at X 100; inner widths
    // 20 and 10. Then space = 100 - 10 - 30 = 60, or three gaps of 20.
    const int64_t space = start(last) - (start(first) + length(first)) - inner;
    const auto gaps = static_cast<int64_t>(order.size() - 1);
    const int64_t gap = FloorDiv(space, gaps);
    // The remainder, from 0 to gaps - 1, adds one millimetre to each of the first gaps in turn.
    // Example: space 62 over 3 gaps gives gap 20 and wider 2, so the gaps are 21, 21 and 20. The
    // last gap is simply what remains before the unmoved last key.
    int64_t wider = space - gap * gaps;
    int64_t edge = start(first) + length(first);
    for (size_t i = 1; i + 1 < order.size(); ++i) {
        const size_t at = order[i];
        edge += gap + (wider > 0 ? 1 : 0);
        if (wider > 0)
            --wider;
        (horizontally ? boxes[at].X : boxes[at].Y) = edge;
        edge += length(at);
    }
}

}  // namespace

// The text returned is untranslated; ArrangeCommand passes it through Tr for both the step name
// and the log line. The empty string is reached only by a value outside the enumeration.
const char* ArrangeActionName(ArrangeAction action) {
    switch (action) {
        case ArrangeAction::AlignLeft:
            return TrNoop("Align Left");
        case ArrangeAction::AlignRight:
            return TrNoop("Align Right");
        case ArrangeAction::AlignTop:
            return TrNoop("Align Top");
        case ArrangeAction::AlignBottom:
            return TrNoop("Align Bottom");
        case ArrangeAction::AlignCentresHorizontally:
            return TrNoop("Align Centres Horizontally");
        case ArrangeAction::AlignCentresVertically:
            return TrNoop("Align Centres Vertically");
        case ArrangeAction::DistributeHorizontally:
            return TrNoop("Distribute Horizontally");
        case ArrangeAction::DistributeVertically:
            return TrNoop("Distribute Vertically");
        case ArrangeAction::MakeSameWidth:
            return TrNoop("Make Same Width");
        case ArrangeAction::MakeSameHeight:
            return TrNoop("Make Same Height");
        case ArrangeAction::MakeSameSize:
            return TrNoop("Make Same Size");
    }
    return "";
}

// Only selected slots that hold a key are counted. Distribute needs three because with two keys
// both are outermost and nothing would move.
bool CanArrange(ArrangeAction action, const KeyTable& table) {
    const bool distribute = action == ArrangeAction::DistributeHorizontally ||
                            action == ArrangeAction::DistributeVertically;
    return KeysInUse(table.Selection, table).Count() >= (distribute ? 3u : 2u);
}

CommandResult ArrangeCommand(ArrangeAction action, KeyTable& table, const Scale& scale) {
    // Failing here returns a default result: nothing changes and no undo step is recorded.
    if (!CanArrange(action, table))
        return {};
    // acted is also the step's keys, so undo and redo reselect exactly the arranged keys.
    const KeySelection acted = KeysInUse(table.Selection, table);
    const std::vector<int>& slots = acted.Slots();
    std::vector<MmBox> boxes;
    boxes.reserve(slots.size());
    for (int slot : slots)
        boxes.push_back(BoxOf(table[slot]));

    if (action == ArrangeAction::DistributeHorizontally ||
        action == ArrangeAction::DistributeVertically) {
        Distribute(action == ArrangeAction::DistributeHorizontally, slots, boxes);
    } else {
        // The table is not written until every box is computed, so the primary's rectangle is
        // still its original one.
        const MmBox primary = BoxOf(table[acted.Primary()]);
        for (MmBox& box : boxes)
            box = Aligned(action, box, primary);
    }

    CommandResult result{.Redraw = true,
                         .RefreshKeyGrid = true,
                         .LayoutChanged = true,
                         .StepName = Tr(ArrangeActionName(action)),
                         .StepKeys = acted};
    std::string held;
    // A box that OnSurface changed adds the key's name to held, comma-separated, so a single log
    // line lists every key that stopped at the edge.
    for (size_t i = 0; i < slots.size(); ++i) {
        const MmBox placed = OnSurface(boxes[i]);
        KeyInfo& key = table[slots[i]];
        if (!(placed == boxes[i]))
            held += (held.empty() ? "" : ", ") + StepKeyName(table, slots[i]);
        SetKeyRect(key, scale, SaturateToInt32(placed.X), SaturateToInt32(placed.Y),
                   SaturateToInt32(placed.Width), SaturateToInt32(placed.Height));
    }
    if (!held.empty()) {
        result.LogLines.push_back(TrLine("%1: %2 could not follow past the edge of the surface",
                                         Tr(ArrangeActionName(action)), held));
    }
    return result;
}

}  // namespace marlo
