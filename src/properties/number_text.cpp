/*
 * Turns a 32-bit integer into its decimal text, with a minus sign when negative.
 */
#include "properties/number_text.h"

namespace marlo {

std::string FormatNumber(int32_t value) {
    return std::to_string(value);
}

}  // namespace marlo
