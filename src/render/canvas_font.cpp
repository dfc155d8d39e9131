/*
 * Builds the font description for the ruler labels from the canvas scale; every field except the
 * height is fixed, so only ScaleY changes the result.
 */
#include "render/canvas_font.h"

#include "model/truncate.h"

namespace marlo {

LogFont MakeCanvasFont(const Scale& scale) {
    LogFont font;
    // Truncated, not rounded: a ScaleY of 1.4 gives 22.4, so the height is 22.
    font.lfHeight = TruncToInt32(16.0f * scale.ScaleY);
    font.lfWidth = 0;
    font.lfEscapement = 0;
    font.lfOrientation = 0;
    font.lfWeight = 0;
    font.lfItalic = 0;
    font.lfUnderline = 0;
    font.lfStrikeOut = 0;
    font.lfCharSet = 1;
    font.lfOutPrecision = 0;
    font.lfClipPrecision = 0;
    font.lfQuality = 0;
    font.lfPitchAndFamily = 0x20;
    font.lfFaceName = "Tahoma";
    return font;
}

}  // namespace marlo
