#pragma once

#include <vector>

#include "model/key_table.h"

namespace marlo {

// The keys in the slots as a person reads them off the surface: rows from top to bottom, each
// from left to right. A key belongs to the row of the topmost key not yet placed when its top edge
// lies above that key's middle, so keys a millimetre out of line still read as one row.
std::vector<int> ReadingOrder(const KeyTable& table, std::vector<int> slots);

}  // namespace marlo
