#include "render/font_coverage.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "model/user_text.h"
#include "render/canvas_font.h"

namespace marlo {
namespace {

constexpr size_t kListedInWarning = 5;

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

bool NeedsNoGlyph(gunichar c) {
    switch (g_unichar_type(c)) {
        case G_UNICODE_CONTROL:
        case G_UNICODE_FORMAT:  // joiners, direction marks, soft hyphen, tags
        case G_UNICODE_SPACE_SEPARATOR:
        case G_UNICODE_LINE_SEPARATOR:
        case G_UNICODE_PARAGRAPH_SEPARATOR:
            return true;
        default:
            break;
    }
    const bool variationSelector = (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
                                   (c >= 0x180B && c <= 0x180F);
    return variationSelector || c == 0x034F;  // combining grapheme joiner
}

MissingCharacters Missing(std::string_view utf8, size_t listAtMost, const FcCharSet* coverage) {
    MissingCharacters missing;
    std::vector<char32_t> seen;
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        const gunichar c = g_utf8_get_char_validated(p, end - p);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            ++p;
            continue;
        }
        p = g_utf8_next_char(p);
        if (NeedsNoGlyph(c) || FcCharSetHasChar(coverage, c) == FcTrue)
            continue;
        const char32_t ch = static_cast<char32_t>(c);
        if (std::find(seen.begin(), seen.end(), ch) != seen.end())
            continue;
        seen.push_back(ch);
        if (missing.first.size() < listAtMost)
            missing.first.push_back(ch);
        else
            ++missing.moreCount;
    }
    return missing;
}

std::string Utf8Of(char32_t c) {
    char bytes[6];
    const int length = g_unichar_to_utf8(static_cast<gunichar>(c), bytes);
    return std::string(bytes, static_cast<size_t>(length));
}

}  // namespace

MissingCharacters CharactersNoFontDraws(std::string_view utf8, size_t listAtMost,
                                        FcConfig* config) {
    FcCharSet* coverage = CoverageOf(config);
    MissingCharacters missing = Missing(utf8, listAtMost, coverage);
    FcCharSetDestroy(coverage);
    return missing;
}

MissingCharacters CharactersNoFontDraws(std::string_view utf8, size_t listAtMost) {
    // Read once: the font list does not change under a running program in any way worth a rescan
    // at every label.
    static std::once_flag once;
    static FcCharSet* installed = nullptr;
    std::call_once(once, [] {
        RegisterBundledFonts();
        FcInit();
        installed = CoverageOf(FcConfigGetCurrent());
    });
    return Missing(utf8, listAtMost, installed);
}

std::optional<std::string> LabelFontWarning(const std::string& keyName, std::string_view label) {
    const MissingCharacters missing = CharactersNoFontDraws(label, kListedInWarning);
    if (missing.Empty())
        return std::nullopt;
    std::string characters;
    for (char32_t c : missing.first)
        characters += (characters.empty() ? "" : " ") + Utf8Of(c);
    if (missing.moreCount == 0)
        return Tr("%1 label has characters no installed font can draw: %2", keyName, characters);
    return TrPlural("%1 label has characters no installed font can draw: %2 (and %3 more)",
                    "%1 label has characters no installed font can draw: %2 (and %3 more)",
                    missing.moreCount, keyName, characters, missing.moreCount);
}

}  // namespace marlo
