#include "cli/layout_check.h"

#include <cstdio>

#include "model/design_units.h"
#include "model/key_clashes.h"
#include "model/keycode_catalogue.h"

namespace marlo {
namespace {

constexpr int32_t kMinimumKeyMm = 4;

std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

std::string Name(int slot, const KeyInfo& key) {
    return "slot " + std::to_string(slot) + " (Index " + std::to_string(key.Index) + ")";
}

// The name a key value is shown with; nothing assigned shows an empty name.
bool NameMatchesValue(const KeyInfo& key) {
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
        for (int j = i + 1; j < kSlotCount; ++j) {
            const KeyInfo& b = table[j];
            if (b.AreaRect.IsEmpty())
                continue;
            if (!Intersect(a.AreaRect, b.AreaRect).IsEmpty()) {
                problems.push_back({i, Name(i, a) + " overlaps " + Name(j, b)});
            }
        }
    }
    for (int i = 0; i < kSlotCount; ++i) {
        const KeyInfo& k = table[i];
        if (k.AreaRect.IsEmpty())
            continue;
        const int64_t right = static_cast<int64_t>(k.X) + k.Width;
        const int64_t bottom = static_cast<int64_t>(k.Y) + k.Height;
        if (k.X < 0 || k.Y < 0 || right > kSurfaceWidthMm || bottom > kSurfaceHeightMm) {
            problems.push_back({i, Name(i, k) + " lies beyond the 181 x 69 mm surface (X " +
                                       std::to_string(k.X) + ", Y " + std::to_string(k.Y) + ", " +
                                       std::to_string(k.Width) + " x " + std::to_string(k.Height) +
                                       " mm)"});
        }
        if (k.Width < kMinimumKeyMm || k.Height < kMinimumKeyMm) {
            problems.push_back({i, Name(i, k) + " is smaller than 4 mm (" +
                                       std::to_string(k.Width) + " x " + std::to_string(k.Height) +
                                       " mm)"});
        }
        if (!NameMatchesValue(k)) {
            problems.push_back({i, Name(i, k) + " is named \"" + k.KeycodeName +
                                       "\" but its key value is Modify " + Hex(k.Modify) +
                                       ", Keycode " + Hex(k.Keycode)});
        }
    }
    for (const KeyClash& clash : FindKeyClashes(table))
        problems.push_back({clash.Slots.front(), KeyClashText(table, clash)});
    return problems;
}

}  // namespace marlo
