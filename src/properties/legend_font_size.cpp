/*
 * Converts between legend sizes in points and stored negative pixel heights at kLegendFontDpi, and
 * formats a height as point text.
 */
#include "properties/legend_font_size.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace marlo {
namespace {

constexpr double kPointsPerInch = 72.0;

}  // namespace

int32_t LegendFontHeight(double points) {
    // 9.75 pt gives 9.75 × 96 / 72 = 13, stored as -13; 10 pt gives 13.33, rounded to -13.
    return -static_cast<int32_t>(std::lround(points * kLegendFontDpi / kPointsPerInch));
}

double LegendFontPoints(int32_t lfHeight) {
    return std::abs(static_cast<double>(lfHeight)) * kPointsPerInch / kLegendFontDpi;
}

std::string LegendFontSizeText(int32_t lfHeight) {
    char text[32];
    // to_chars, unlike printf, ignores the locale's decimal comma.
    const auto [end, error] = std::to_chars(text, text + sizeof text, LegendFontPoints(lfHeight),
                                            std::chars_format::fixed, 1);
    // On a conversion error the text is empty.
    return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace marlo
