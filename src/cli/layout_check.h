#pragma once

// The problems `marlo check` reports in a layout: keys that overlap (which the keyboard refuses),
// keys beyond the 181 x 69 mm surface, keys under 4 mm wide or high, key names that do not
// match the stored key value, and key values sent by more than one key.

#include <string>
#include <vector>

#include "model/key_table.h"

namespace marlo {

struct LayoutProblem {
    int slot = 0;
    std::string text;  // one line, naming the slot and Index
};

std::vector<LayoutProblem> CheckLayout(const KeyTable& table);

}  // namespace marlo
