#pragma once

#include <wx/font.h>

#include "model/log_font.h"

namespace marlo {

// The font the chooser starts from for a stored legend font.
wxFont WxFontFromLogFont(const LogFont& logFont);

// The legend font for what the chooser returned. Height, weight, style, underline, strike-out and
// face come from the chosen font; width, escapement and orientation are reset as a chooser does;
// character set, precisions, quality and pitch stay those of the base record.
LogFont LogFontFromWxFont(const wxFont& font, const LogFont& base);

}  // namespace marlo
