#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace marlo {

// Single-precision value to int32, truncating toward zero. Values outside the int32 range (only
// reachable from hostile files) saturate instead of being undefined; NaN gives 0.
inline int32_t TruncToInt32(float v) {
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0f)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// int64 clamped into int32.
inline int32_t SaturateToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace marlo
