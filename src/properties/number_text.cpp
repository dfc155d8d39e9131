#include "properties/number_text.h"

#include "model/truncate.h"

namespace marlo {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int32_t ReadNumber(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Accumulate in 64 bits and stop growing once past the int32 range, so long digit runs
    // saturate instead of overflowing.
    constexpr int64_t kBeyondRange = int64_t{1} << 32;
    int64_t magnitude = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        if (magnitude < kBeyondRange)
            magnitude = magnitude * 10 + (text[pos] - '0');
        ++pos;
    }
    return SaturateToInt32(negative ? -magnitude : magnitude);
}

std::string FormatNumber(int32_t value) {
    return std::to_string(value);
}

}  // namespace marlo
