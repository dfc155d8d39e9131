/*
 * Add Key is refused once the used keys fill every slot of the table.
 */
#include "editing/add_key.h"

namespace marlo {

AddKeyDecision OnAddKey(const KeyTable& table) {
    return CountUsedKeys(table) >= kSlotCount ? AddKeyDecision::KeyIsFull
                                              : AddKeyDecision::ArmPlacement;
}

}  // namespace marlo
