/*
 * Converts a stored legend LogFont into the wxFont the chooser starts from, and a chosen wxFont
 * back onto a base LogFont.
 */
#include "properties/log_font_conversion.h"

#include "properties/legend_font_size.h"

namespace marlo {
namespace {

// Used when the stored height is 0.
constexpr double kDefaultPointSize = 9.0;

}  // namespace

wxFont WxFontFromLogFont(const LogFont& logFont) {
    // A positive height is the cell height; near enough to the character height for the chooser.
    const double points =
        logFont.lfHeight != 0 ? LegendFontPoints(logFont.lfHeight) : kDefaultPointSize;
    wxFontInfo info(points);
    info.FaceName(wxString::FromUTF8(logFont.lfFaceName));
    // Weights outside 1 to 1000 leave the font's default weight.
    if (logFont.lfWeight > 0 && logFont.lfWeight <= 1000)
        info.Weight(logFont.lfWeight);
    info.Italic(logFont.lfItalic != 0)
        .Underlined(logFont.lfUnderline != 0)
        .Strikethrough(logFont.lfStrikeOut != 0);
    return wxFont(info);
}

LogFont LogFontFromWxFont(const wxFont& font, const LogFont& base) {
    LogFont result = base;
    // An invalid font, as from Cancel, returns the base unchanged.
    if (!font.IsOk())
        return result;
    const double points = font.GetFractionalPointSize();
    // A non-positive size keeps the base's height.
    if (points > 0)
        result.lfHeight = LegendFontHeight(points);
    result.lfWidth = 0;
    result.lfEscapement = 0;
    result.lfOrientation = 0;
    result.lfWeight = font.GetNumericWeight();
    // Any non-normal style is stored as italic.
    result.lfItalic = font.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
    result.lfUnderline = font.GetUnderlined() ? 1 : 0;
    result.lfStrikeOut = font.GetStrikethrough() ? 1 : 0;
    result.lfFaceName = ClampFaceName(font.GetFaceName().utf8_string());
    return result;
}

}  // namespace marlo
