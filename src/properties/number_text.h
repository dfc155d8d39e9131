#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace marlo {

// The "%d" text of a number.
std::string FormatNumber(int32_t value);

}  // namespace marlo
