#pragma once

#include <wx/font.h>

#include "model/log_font.h"

namespace marlo {

// Legend heights are kept as pixels at 96 dots per inch, as the font chooser of the keyboard's
// layout files reported them; wx fonts are sized in points.
inline constexpr double kLegendFontDpi = 96.0;

// The font the chooser starts from for a stored legend font.
wxFont WxFontFromLogFont(const LogFont& logFont);

// The legend font for what the chooser returned. Height, weight, style, underline, strike-out and
// face come from the chosen font; width, escapement and orientation are reset as a chooser does;
// character set, precisions, quality and pitch stay those of the base record.
LogFont LogFontFromWxFont(const wxFont& font, const LogFont& base);

}  // namespace marlo
