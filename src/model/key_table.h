#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/design_units.h"
#include "model/key_info.h"
#include "model/scale.h"

namespace marlo {

// The 60 key slots and the selection. A slot is free when its AreaRect is empty.
struct KeyTable {
    std::array<KeyInfo, kSlotCount> Keys{};
    int32_t SelectedKey = -1;  // slot number, or -1 for none

    KeyInfo& operator[](int slot) { return Keys[static_cast<size_t>(slot)]; }
    const KeyInfo& operator[](int slot) const { return Keys[static_cast<size_t>(slot)]; }
    bool operator==(const KeyTable&) const = default;
};

// Puts every slot to its reset values; leaves SelectedKey alone.
void ResetKeyTable(KeyTable& table, const Scale& scale);

// Empties the slot; Index, BeepPitch and BeepDuration are kept.
void ClearKey(KeyTable& table, int slot, const Scale& scale);

bool IsFreeSlot(const KeyTable& table, int slot);
std::optional<int> FirstFreeSlot(const KeyTable& table);
int CountUsedKeys(const KeyTable& table);

// Selecting and deselecting: clears Selected on every slot, then marks the given slot (if any)
// and makes it SelectedKey; -1 deselects.
void SelectKey(KeyTable& table, int slot);

// Hiding the handles without deselecting, as exporting the legend sheet does: clears Selected on
// every used slot and keeps SelectedKey; a freed slot keeps its mark.
void ClearSelectionMarks(KeyTable& table);

}  // namespace marlo
