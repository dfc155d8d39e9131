#pragma once

#include <cstdint>
#include <string>

namespace marlo {

// Legend heights are kept as pixels at 96 dots per inch, as the font chooser of the keyboard's
// layout files reported them; the font row and its chooser speak of points.
inline constexpr double kLegendFontDpi = 96.0;

// The stored height for a size in points: the character height in whole pixels, negative.
int32_t LegendFontHeight(double points);

// The size in points a stored height stands for; a positive height (the cell height) is taken as
// the character height. 0 for a height of 0.
double LegendFontPoints(int32_t lfHeight);

// The size the font row shows for a stored height, one decimal: "9.8" for -13. A size chosen in
// points shows what is stored, LegendFontSizeText(LegendFontHeight(points)), so the row reads the
// same after the chooser as after the key is selected again.
std::string LegendFontSizeText(int32_t lfHeight);

}  // namespace marlo
