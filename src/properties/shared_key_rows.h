#pragma once

#include <optional>
#include <vector>

#include "model/key_table.h"
#include "properties/grid_rows.h"

namespace marlo {

// The value a key row shows for several keys at once: the value the keys agree on, or nothing
// where any two differ (the row is shown empty). The font row is compared too. No slots: nothing.
std::optional<RowValue> SharedKeyRowValue(const KeyTable& table, const std::vector<int>& slots,
                                          int dataId);

}  // namespace marlo
