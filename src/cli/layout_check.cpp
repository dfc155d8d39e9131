/*
 * Collects every problem in a layout in three passes: overlaps between pairs of keys, then each
 * key's position, size and name checked alone, then key values sent by more than one key. Slots
 * whose area is empty are unused and take no part in any pass. Each problem carries the slot it is
 * filed under, so the caller can merge these with other checks and print them in order. The result
 * is empty only when every pass finds nothing.
 */
#include "cli/layout_check.h"

#include <cstdio>

#include "model/design_units.h"
#include "model/key_clashes.h"
#include "model/keycode_catalogue.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// The smallest width or height, in millimetres, a key may have; a 3 x 10 mm key is reported.
constexpr int32_t kMinimumKeyMm = 4;

// "0x" and at least two upper-case hex digits, so 5 prints as "0x05" and 171 as "0xAB".
std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

std::string Name(int slot, const KeyInfo& key) {
    return Tr("slot %1 (Index %2)", slot, key.Index);
}

// The name a key value is shown with; nothing assigned shows an empty name.
bool NameMatchesValue(const KeyInfo& key) {
    // Without a modifier, an empty name fits only keycode 0, and any other name must equal the
    // catalogue's name for the keycode; with a modifier, the name must equal the combination text
    // of both values.
    if (key.Modify == 0) {
        if (key.KeycodeName.empty())
            return key.Keycode == 0;
        return key.KeycodeName == CatalogueName(key.Keycode);
    }
    return key.KeycodeName == CombinationText(key.Modify, key.Keycode);
}

}  // namespace

std::vector<LayoutProblem> CheckLayout(const KeyTable& table) {
    std::vector<LayoutProblem> problems;
    for (int i = 0; i < kSlotCount; ++i) {
        const KeyInfo& a = table[i];
        if (a.AreaRect.IsEmpty())
            continue;
        // Each unordered pair is tested once, with j above i, and filed under the lower slot.
        // Three keys that all overlap each other give three problems.
        for (int j = i + 1; j < kSlotCount; ++j) {
            const KeyInfo& b = table[j];
            if (b.AreaRect.IsEmpty())
                continue;
            if (!Intersect(a.AreaRect, b.AreaRect).IsEmpty()) {
                problems.push_back({i, Tr("%1 overlaps %2", Name(i, a), Name(j, b))});
            }
        }
    }
    for (int i = 0; i < kSlotCount; ++i) {
        const KeyInfo& k = table[i];
        if (k.AreaRect.IsEmpty())
            continue;
        // Summed in 64 bits so a large X or Y plus the width or height cannot overflow before the
        // surface bounds are compared.
        const int64_t right = static_cast<int64_t>(k.X) + k.Width;
        const int64_t bottom = static_cast<int64_t>(k.Y) + k.Height;
        if (k.X < 0 || k.Y < 0 || right > kSurfaceWidthMm || bottom > kSurfaceHeightMm) {
            problems.push_back(
                {i, Tr("%1 lies beyond the 181 x 69 mm surface (X %2, Y %3, %4 x %5 mm)",
                       Name(i, k), k.X, k.Y, k.Width, k.Height)});
        }
        if (k.Width < kMinimumKeyMm || k.Height < kMinimumKeyMm) {
            problems.push_back(
                {i, Tr("%1 is smaller than 4 mm (%2 x %3 mm)", Name(i, k), k.Width, k.Height)});
        }
        if (!NameMatchesValue(k)) {
            problems.push_back({i, Tr("%1 is named \"%2\" but its key value is Modify %3, "
                                      "Keycode %4",
                                      Name(i, k), k.KeycodeName, Hex(k.Modify), Hex(k.Keycode))});
        }
    }
    // A clash is filed under the first of its slots.
    for (const KeyClash& clash : FindKeyClashes(table))
        problems.push_back({clash.Slots.front(), KeyClashText(table, clash)});
    return problems;
}

}  // namespace marlo
