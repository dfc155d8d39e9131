/*
 * Parses the leading integer of a layout value, in base 10 or base 16, through
 * ParseLeadingInteger.
 */
#include "files/layout_numbers.h"

#include "model/leading_number.h"

namespace marlo {

int32_t ParseLayoutDecimal(std::string_view text) {
    return ParseLeadingInteger(text, 10);
}

int32_t ParseLayoutHex(std::string_view text) {
    return ParseLeadingInteger(text, 16);
}

}  // namespace marlo
