#pragma once

#include <string_view>

#include "properties/key_combination.h"

namespace marlo::test {

// Where a key name stands in the Key Combination dialog's key list; -1 when it is not there.
inline int ComboPosition(std::string_view name) {
    const auto table = ComboKeyTable();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace marlo::test
