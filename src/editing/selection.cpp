/*
 * Filters the selection against the table: a selected slot counts only when IsFreeSlot says it
 * holds a key, both for the primary key and for the whole selection.
 */
#include "editing/selection.h"

namespace marlo {

KeyInfo* PrimaryKeyInUse(KeyTable& table) {
    const int slot = table.Selection.Primary();
    return slot < 0 || IsFreeSlot(table, slot) ? nullptr : &table[slot];
}

const KeyInfo* PrimaryKeyInUse(const KeyTable& table) {
    const int slot = table.Selection.Primary();
    return slot < 0 || IsFreeSlot(table, slot) ? nullptr : &table[slot];
}

KeySelection KeysInUse(const KeySelection& selection, const KeyTable& table) {
    KeySelection inUse;
    for (int slot : selection.Slots()) {
        if (!IsFreeSlot(table, slot))
            inUse.Add(slot);
    }
    return inUse;
}

}  // namespace marlo
