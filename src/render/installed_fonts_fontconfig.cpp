#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/stat.h>

#include <cstring>
#include <mutex>

#include "render/font_coverage_fontconfig.h"
#include "render/installed_fonts.h"

namespace marlo {
namespace {

// Every character any font of the configuration has. Only outline formats count, since the
// text layout draws no others (bitmap and Type 1 fonts are passed over by it).
FcCharSet* CoverageOf(FcConfig* config) {
    FcCharSet* all = FcCharSetCreate();
    for (FcSetName setName : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* fonts = FcConfigGetFonts(config, setName);
        if (fonts == nullptr)
            continue;
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* format = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch)
                continue;
            const char* name = reinterpret_cast<const char*>(format);
            if (std::strcmp(name, "TrueType") != 0 && std::strcmp(name, "CFF") != 0)
                continue;
            FcCharSet* charset = nullptr;
            if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch)
                FcCharSetMerge(all, charset, nullptr);
        }
    }
    return all;
}

}  // namespace

void RegisterBundledFonts() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Debian's fonts-wine ships a Tahoma with the same metrics that fontconfig does not list.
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

bool InstalledFontHasCharacter(char32_t c) {
    // Read once: the font list does not change under a running program in any way worth a rescan
    // at every label.
    static std::once_flag once;
    static FcCharSet* installed = nullptr;
    std::call_once(once, [] {
        RegisterBundledFonts();
        FcInit();
        installed = CoverageOf(FcConfigGetCurrent());
    });
    return FcCharSetHasChar(installed, static_cast<FcChar32>(c)) == FcTrue;
}

MissingCharacters CharactersNoFontDraws(std::string_view utf8, size_t listAtMost,
                                        FcConfig* config) {
    FcCharSet* coverage = CoverageOf(config);
    MissingCharacters missing = CharactersNoFontDraws(utf8, listAtMost, [coverage](char32_t c) {
        return FcCharSetHasChar(coverage, static_cast<FcChar32>(c)) == FcTrue;
    });
    FcCharSetDestroy(coverage);
    return missing;
}

}  // namespace marlo
