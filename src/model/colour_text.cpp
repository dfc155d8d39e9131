/*
 * Converts colours to and from "#RRGGBB" text, also accepting the stored value written as a
 * decimal number.
 */
#include "model/colour_text.h"

#include <cstdio>

namespace marlo {
namespace {

constexpr Colour kLargestColour = 0xFFFFFF;

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ColourHexText(Colour colour) {
    // "#RRGGBB" is seven characters plus the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(colour), GreenOf(colour),
                  BlueOf(colour));
    return text;
}

std::optional<Colour> ParseColourText(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    // Trims blanks at both ends; a text of blanks only was already refused above.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);

    if (text.front() == '#') {
        if (text.size() != 7)
            return std::nullopt;
        int bytes[3];
        for (int i = 0; i < 3; ++i) {
            const int high = HexDigit(text[1 + 2 * i]);
            const int low = HexDigit(text[2 + 2 * i]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes[i] = high * 16 + low;
        }
        // "#FF8000" gives red 255, green 128 and blue 0, stored as 0x000080FF.
        return MakeColour(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                          static_cast<uint8_t>(bytes[2]));
    }
    Colour value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<Colour>(c - '0');
        // Checked after every digit, so the value never grows past 10 × 0xFFFFFF + 9 and cannot
        // wrap. "16777215" passes and "16777216" is refused.
        if (value > kLargestColour)
            return std::nullopt;
    }
    return value;
}

}  // namespace marlo
