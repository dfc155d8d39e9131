/*
 * Resets, clears and counts the 60 key slots of a KeyTable, where a slot is used only while its
 * AreaRect is not empty. Geometry goes through SetKeyRect so the derived pixel rectangles stay in
 * step with the millimetre values.
 */
#include "model/key_table.h"

#include "model/geometry.h"

namespace marlo {

void ResetKeyTable(KeyTable& table, const Scale& scale) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        KeyInfo& key = table[slot];
        // Index is the slot number counted from 1, so slot 0 is Key1.
        key.Index = slot + 1;
        key.Label = DefaultKeyLabel(key.Index);
        key.ApplyLegendDefaults();
        SetKeyRect(key, scale, 0, 0, 0, 0);
        key.KeycodeName.clear();
        key.Modify = 0;
        key.Keycode = 0;
        key.BeepPitch = kDefaultBeepPitch;
        key.BeepDuration = kDefaultBeepDuration;
        // Only the mark goes; the slot stays in the selection.
        table.Selection.Unmark(slot);
    }
}

void ClearKey(KeyTable& table, int slot, const Scale& scale) {
    // Out-of-range slots are ignored here, but IsFreeSlot and the other readers do no such check,
    // so callers must pass 0..59.
    if (slot < 0 || slot >= kSlotCount)
        return;
    KeyInfo& key = table[slot];
    SetKeyRect(key, scale, 0, 0, 0, 0);
    key.Label = DefaultKeyLabel(key.Index);
    key.ApplyLegendDefaults();
    key.KeycodeName.clear();
    key.Modify = 0;
    key.Keycode = 0;
}

bool IsFreeSlot(const KeyTable& table, int slot) {
    return table[slot].AreaRect.IsEmpty();
}

std::optional<int> FirstFreeSlot(const KeyTable& table) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (IsFreeSlot(table, slot))
            return slot;
    }
    return std::nullopt;
}

int CountUsedKeys(const KeyTable& table) {
    int used = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!IsFreeSlot(table, slot))
            ++used;
    }
    return used;
}

void HideSelectionMarks(KeyTable& table) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!IsFreeSlot(table, slot))
            table.Selection.Unmark(slot);
    }
}

}  // namespace marlo
