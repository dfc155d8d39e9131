#pragma once

#include <cstdint>
#include <string_view>

namespace marlo {

// The one lenient number reader, for layout files and the grids' typed values alike: the number at
// the start of a text, leading blanks skipped, an optional sign, for base 16 an optional "0x"/"0X"
// (only when a hexadecimal digit follows), then digits of the base up to the first other
// character. No digits gives 0; values beyond the int32 range give the nearest limit. "12ab"
// gives 12 in base 10.
int32_t ParseLeadingInteger(std::string_view text, int base = 10);

}  // namespace marlo
