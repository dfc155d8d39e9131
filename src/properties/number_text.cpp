#include "properties/number_text.h"

#include "model/leading_number.h"

namespace marlo {

int32_t ReadNumber(std::string_view text) {
    return ParseLeadingInteger(text, 10);
}

std::string FormatNumber(int32_t value) {
    return std::to_string(value);
}

}  // namespace marlo
