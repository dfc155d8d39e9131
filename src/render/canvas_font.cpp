#include "render/canvas_font.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/stat.h>

#include <mutex>

#include "model/truncate.h"

namespace marlo {

LogFont MakeCanvasFont(const Scale& scale) {
    LogFont font;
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

void RegisterBundledFonts() {
    static std::once_flag once;
    std::call_once(once, [] {
        static constexpr const char* kTahoma = "/usr/share/wine/fonts/tahoma.ttf";
        struct stat info {};
        if (stat(kTahoma, &info) != 0 || !S_ISREG(info.st_mode))
            return;
        if (FcConfigAppFontAddFile(FcConfigGetCurrent(),
                                   reinterpret_cast<const FcChar8*>(kTahoma)) == FcFalse)
            return;
        // A font map made earlier (by the toolkit) must look at the configuration again.
        PangoFontMap* fontMap = pango_cairo_font_map_get_default();
        if (PANGO_IS_FC_FONT_MAP(fontMap))
            pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap));
    });
}

}  // namespace marlo
