#pragma once

#include <cstdint>
#include <string_view>

namespace marlo {

// The number at the start of a text, read leniently as layout files and typed values always have
// been: leading blanks skipped, an optional sign, for base 16 an optional "0x"/"0X" (only when a
// hexadecimal digit follows), then digits of the base up to the first other character. No digits
// gives 0; values beyond the int32 range give the nearest limit. "12ab" gives 12 in base 10.
int32_t ParseLeadingInteger(std::string_view text, int base);

}  // namespace marlo
