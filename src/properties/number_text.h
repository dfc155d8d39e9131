#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace marlo {

// Reads a number the way the grids' text rows are read: leading white space skipped, an optional
// sign, then decimal digits up to the first other character. No digits gives 0; values beyond
// the int32 range give the nearer bound. "12ab" gives 12, "" gives 0.
int32_t ReadNumber(std::string_view text);

// The "%d" text of a number.
std::string FormatNumber(int32_t value);

}  // namespace marlo
