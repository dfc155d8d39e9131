#pragma once

#include <cstdint>
#include <string_view>

#include "model/leading_number.h"

namespace marlo {

// The low 8 bits, as the byte fields keep them.
inline uint8_t LowByte(int32_t value) {
    return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu);
}

// Colours keep only their 0x00BBGGRR bits on the way in and out: the top byte means nothing, and a
// colour read from a negative number (FFFFFFCE) would otherwise open again as a different colour
// (the clamped 7FFFFFFF) after a save.
inline constexpr uint32_t kLayoutColourBits = 0x00FFFFFFu;

inline uint32_t ColourFromLayoutHex(std::string_view text) {
    return static_cast<uint32_t>(ParseLeadingInteger(text, 16)) & kLayoutColourBits;
}

}  // namespace marlo
