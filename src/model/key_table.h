#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/design_units.h"
#include "model/key_info.h"
#include "model/key_selection.h"
#include "model/scale.h"

namespace marlo {

// The 60 key slots and the selection. A slot is free when its AreaRect is empty.
struct KeyTable {
    std::array<KeyInfo, kSlotCount> Keys{};
    KeySelection Selection{};

    KeyInfo& operator[](int slot) { return Keys[static_cast<size_t>(slot)]; }
    const KeyInfo& operator[](int slot) const { return Keys[static_cast<size_t>(slot)]; }
    bool operator==(const KeyTable&) const = default;
};

// Puts every slot to its reset values and takes every selection mark off; which keys are selected
// is left to the caller.
void ResetKeyTable(KeyTable& table, const Scale& scale);

// Empties the slot; Index, BeepPitch and BeepDuration are kept.
void ClearKey(KeyTable& table, int slot, const Scale& scale);

bool IsFreeSlot(const KeyTable& table, int slot);
std::optional<int> FirstFreeSlot(const KeyTable& table);
int CountUsedKeys(const KeyTable& table);

// Hiding the handles without deselecting, as exporting the legend sheet does: every used slot loses
// its selection mark, the selection stays; a selected slot that is free keeps its mark.
void HideSelectionMarks(KeyTable& table);

}  // namespace marlo
