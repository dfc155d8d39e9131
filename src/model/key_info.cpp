/*
 * Fills in key legend values: a font whose face name is cut to fit, the defaults a new or cleared
 * key starts with, and the default label text.
 */
#include "model/key_info.h"

namespace marlo {

void KeyInfo::SetFont(const LogFont& font) {
    Font = font;
    Font.lfFaceName = ClampFaceName(font.lfFaceName);
}

void KeyInfo::ApplyLegendDefaults() {
    LabelAlign = kDefaultLabelAlign;
    FillColor = kDefaultFillColor;
    FontColor = 0;
    BorderColor = 0;
    BorderThickness = 0;
    RoundCornerRadius = 0;
    Image.clear();
    SetDefaultFont();
}

std::string DefaultKeyLabel(int32_t index) {
    return "Key" + std::to_string(index);
}

}  // namespace marlo
