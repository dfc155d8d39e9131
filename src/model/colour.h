/*
 * Splits and builds colours with red in the lowest byte; MakeColour(0x12, 0x34, 0x56) gives
 * 0x563412, and RedOf of that gives 0x12 back.
 */
#pragma once

#include <cstdint>

namespace marlo {

// A colour as stored in layouts: 0x00BBGGRR.
using Colour = uint32_t;

inline constexpr uint8_t RedOf(Colour c) {
    return static_cast<uint8_t>(c & 0xFF);
}
inline constexpr uint8_t GreenOf(Colour c) {
    return static_cast<uint8_t>((c >> 8) & 0xFF);
}
inline constexpr uint8_t BlueOf(Colour c) {
    return static_cast<uint8_t>((c >> 16) & 0xFF);
}
inline constexpr Colour MakeColour(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

}  // namespace marlo
