#pragma once

#include <cstdint>
#include <string_view>

namespace marlo {

// A number from a layout line, read the lenient way layout files always have been: leading blanks
// skipped, an optional sign, for base 16 an optional "0x"/"0X", then digits up to the first
// character that is not a digit of the base. No digits gives 0; values beyond the int32 range give
// the nearest limit.
int32_t ParseLayoutDecimal(std::string_view text);
int32_t ParseLayoutHex(std::string_view text);

// The low 8 bits, as the byte fields keep them.
inline uint8_t LowByte(int32_t value) {
    return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu);
}

// Colours keep only their 0x00BBGGRR bits on the way in and out: the top byte means nothing, and a
// colour read from a negative number (FFFFFFCE) would otherwise open again as a different colour
// (the clamped 7FFFFFFF) after a save.
inline constexpr uint32_t kLayoutColourBits = 0x00FFFFFFu;

inline uint32_t ColourFromLayoutHex(std::string_view text) {
    return static_cast<uint32_t>(ParseLayoutHex(text)) & kLayoutColourBits;
}

}  // namespace marlo
