/*
 * Gives several keys' shared value for one row: each key's refreshed value must equal the first
 * key's.
 */
#include "properties/shared_key_rows.h"

namespace marlo {

std::optional<RowValue> SharedKeyRowValue(const KeyTable& table, const std::vector<int>& slots,
                                          int dataId) {
    if (slots.empty())
        return std::nullopt;
    // The first slot sets the reference, so a single slot yields its own value.
    RowValue shared = KeyRowRefreshedValue(table[slots.front()], dataId);
    for (size_t i = 1; i < slots.size(); ++i) {
        if (!(KeyRowRefreshedValue(table[slots[i]], dataId) == shared))
            return std::nullopt;
    }
    return shared;
}

}  // namespace marlo
