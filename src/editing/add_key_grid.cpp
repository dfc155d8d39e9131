/*
 * Lays out a grid of equal keys inside an area and puts it into the key table. PlanKeyGrid checks
 * the request and computes the rectangles in millimetres. AddKeyGridCommand tests the plan against
 * the keys in use: it replaces overlapped keys that are selected, refuses on unselected ones,
 * fills free slots in ascending order and selects the new keys. Sums of int32 coordinates are
 * computed in int64 so they cannot overflow.
 */
#include "editing/add_key_grid.h"

#include <algorithm>
#include <limits>

#include "editing/key_commands.h"
#include "editing/mouse_editing.h"
#include "editing/selection.h"
#include "model/design_units.h"
#include "model/geometry.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// Refusals are capped here so a typed count cannot ask for billions of rectangles.
constexpr int32_t kMaxGridSide = kSlotCount;

bool Overlaps(const MmArea& a, const KeyInfo& key) {
    const int64_t left = std::max<int64_t>(a.X, key.X);
    const int64_t right = std::min<int64_t>(int64_t{a.X} + a.Width, int64_t{key.X} + key.Width);
    const int64_t top = std::max<int64_t>(a.Y, key.Y);
    const int64_t bottom = std::min<int64_t>(int64_t{a.Y} + a.Height, int64_t{key.Y} + key.Height);
    // The test is strict, so rectangles that only share an edge do not overlap: an area at X 10
    // and a key at X 0 with width 10.
    return right > left && bottom > top;
}

std::string Size(int64_t width, int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " mm";
}

}  // namespace

MmArea SurfaceArea() {
    return {0, 0, kSurfaceWidthMm, kSurfaceHeightMm};
}

std::optional<MmArea> SelectionBounds(const KeyTable& table) {
    const KeySelection inUse = KeysInUse(table.Selection, table);
    if (inUse.IsEmpty())
        return std::nullopt;
    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t top = left;
    int64_t right = std::numeric_limits<int64_t>::min();
    int64_t bottom = right;
    for (int slot : inUse.Slots()) {
        const KeyInfo& key = table[slot];
        left = std::min<int64_t>(left, key.X);
        top = std::min<int64_t>(top, key.Y);
        right = std::max<int64_t>(right, int64_t{key.X} + key.Width);
        bottom = std::max<int64_t>(bottom, int64_t{key.Y} + key.Height);
    }
    // Keys are on the surface in any layout the grid may use; a key beyond it is refused by the
    // plan's own area check, so the sums are only kept within int32 here.
    const auto clamp32 = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    // The bounds span the whole selection: keys covering 10..30 and 40..55 on X give X 10 and
    // width 45.
    return MmArea{clamp32(left), clamp32(top), clamp32(right - left), clamp32(bottom - top)};
}

KeyGridPlan PlanKeyGrid(const KeyGridRequest& request) {
    const MmArea& area = request.Area;
    if (request.Rows < 1 || request.Columns < 1)
        return {.Refusal = Tr("A key grid needs at least one row and one column")};
    // The product is taken in int64, so an input such as 100000 x 100000 is refused without
    // overflowing.
    if (request.Rows > kMaxGridSide || request.Columns > kMaxGridSide ||
        int64_t{request.Rows} * request.Columns > kSlotCount) {
        return {.Refusal = Tr("A key grid of %1 x %2 keys is more than the %3 keys a layout holds",
                              request.Rows, request.Columns, kSlotCount)};
    }
    if (request.Margin < 0 || request.Gap < 0)
        return {.Refusal = Tr("Margin and gap cannot be negative")};
    // The area must lie wholly on the surface; its right and bottom edges are summed in int64.
    if (area.X < 0 || area.Y < 0 || area.Width <= 0 || area.Height <= 0 ||
        int64_t{area.X} + area.Width > kSurfaceWidthMm ||
        int64_t{area.Y} + area.Height > kSurfaceHeightMm) {
        return {.Refusal =
                    Tr("The area %1,%2 %3 does not lie on the surface (%4)", area.X, area.Y,
                       Size(area.Width, area.Height), Size(kSurfaceWidthMm, kSurfaceHeightMm))};
    }
    const int64_t innerWidth = int64_t{area.Width} - 2 * int64_t{request.Margin};
    const int64_t innerHeight = int64_t{area.Height} - 2 * int64_t{request.Margin};
    // This is the space left for keys after both margins and the gaps: width 100, margin 5, gap 2
    // and 3 columns give 90 - 4 = 86 mm.
    const int64_t spanX = innerWidth - (int64_t{request.Columns} - 1) * request.Gap;
    const int64_t spanY = innerHeight - (int64_t{request.Rows} - 1) * request.Gap;
    // Floor, also for a negative span.
    const auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // 86 mm over 3 columns gives keys 28 mm wide. A negative span gives a negative width, which
    // the size check below refuses.
    const int64_t width = floorDiv(spanX, request.Columns);
    const int64_t height = floorDiv(spanY, request.Rows);
    if (width < kMinMouseKeySizeMm || height < kMinMouseKeySizeMm) {
        return {.Refusal = Tr("The keys would be %1, smaller than the smallest key (%2)",
                              Size(width, height), Size(kMinMouseKeySizeMm, kMinMouseKeySizeMm))};
    }
    // The millimetres lost to the floor division, 86 - 84 = 2 here, are split on both sides, which
    // centres the grid: its left edge is X + 5 + 1.
    const int64_t leftoverX = spanX - width * request.Columns;
    const int64_t leftoverY = spanY - height * request.Rows;
    const int64_t left = int64_t{area.X} + request.Margin + leftoverX / 2;
    const int64_t top = int64_t{area.Y} + request.Margin + leftoverY / 2;
    KeyGridPlan plan;
    plan.Keys.reserve(static_cast<size_t>(request.Rows) * static_cast<size_t>(request.Columns));
    for (int32_t row = 0; row < request.Rows; ++row) {
        for (int32_t column = 0; column < request.Columns; ++column) {
            // Keys go row by row, left to right, each one width plus one gap after the last: here
            // the columns start 6, 36 and 66 mm from the area's X.
            plan.Keys.push_back({static_cast<int32_t>(left + column * (width + request.Gap)),
                                 static_cast<int32_t>(top + row * (height + request.Gap)),
                                 static_cast<int32_t>(width), static_cast<int32_t>(height)});
        }
    }
    return plan;
}

CommandResult AddKeyGridCommand(KeyTable& table, const Scale& scale,
                                const KeyGridRequest& request) {
    const KeyGridPlan plan = PlanKeyGrid(request);
    const auto refuse = [](const std::string& reason) {
        return CommandResult{.LogLines = {TrLine("Add Key Grid: %1", reason)}};
    };
    if (plan.Refusal)
        return refuse(*plan.Refusal);

    const KeySelection selected = KeysInUse(table.Selection, table);
    std::vector<int> replaced;
    std::optional<int> blocking;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (IsFreeSlot(table, slot))
            continue;
        const KeyInfo& key = table[slot];
        if (std::none_of(plan.Keys.begin(), plan.Keys.end(),
                         [&](const MmArea& a) { return Overlaps(a, key); }))
            continue;
        if (selected.Contains(slot))
            replaced.push_back(slot);
        else if (!blocking)
            blocking = slot;
    }
    // The slots of keys about to be replaced count as free. They are kept in ascending order,
    // which is the order the new keys take them in.
    std::vector<int> freeSlots;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (IsFreeSlot(table, slot) ||
            std::find(replaced.begin(), replaced.end(), slot) != replaced.end())
            freeSlots.push_back(slot);
    }
    // The free-slot check comes first, so when both checks fail the message is about slots.
    if (freeSlots.size() < plan.Keys.size()) {
        return refuse(
            Tr("%1 keys need as many free slots; %2 are free", plan.Keys.size(), freeSlots.size()));
    }
    if (blocking) {
        return refuse(
            Tr("a new key would overlap %1, which is not selected", StepKeyName(table, *blocking)));
    }

    CommandResult result{.Redraw = true,
                         .BuildKeyGrid = true,
                         .RefreshKeyGrid = true,
                         .LayoutChanged = true,
                         .StepName = Tr("Add Key Grid %1 x %2", request.Rows, request.Columns)};
    for (int slot : replaced) {
        result.LogLines.push_back(
            TrLine("Add Key Grid: %1 gave its place to the grid", StepKeyName(table, slot)));
        // Replaced keys are cleared before any placing, because their slots are reused by the loop
        // below.
        ClearKey(table, slot, scale);
    }
    KeySelection made;
    for (size_t i = 0; i < plan.Keys.size(); ++i) {
        const MmArea& rect = plan.Keys[i];
        const int slot = freeSlots[i];
        PlaceKeyInSlot(table, scale, slot, rect.X, rect.Y);
        // SetKeyRect follows PlaceKeyInSlot, so each key ends with the plan's width and height as
        // well as its position.
        SetKeyRect(table[slot], scale, rect.X, rect.Y, rect.Width, rect.Height);
        made.Add(slot);
    }
    table.Selection = made;
    result.StepKeys = made;
    // All keys share one size, so the first key's size is reported; a plan without a refusal has
    // at least one key.
    result.LogLines.push_back(TrLine(
        "Added %1 keys of %2 in %3 rows and %4 columns", plan.Keys.size(),
        Size(plan.Keys.front().Width, plan.Keys.front().Height), request.Rows, request.Columns));
    return result;
}

}  // namespace marlo
