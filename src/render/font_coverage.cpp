/*
 * Finds the distinct characters of a UTF-8 text that no font can draw, and turns them into a label
 * warning. The checking routine takes the font test as a function, so the installed-font overload
 * and callers with other font sets share one scan. LabelFontWarning lists at most five characters
 * and counts the rest.
 */
#include "render/font_coverage.h"

#include <glib.h>

#include <algorithm>

#include "model/user_text.h"
#include "render/installed_fonts.h"

namespace marlo {
namespace {

constexpr size_t kListedInWarning = 5;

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

std::string Utf8Of(char32_t c) {
    char bytes[6];
    // g_unichar_to_utf8 writes up to six bytes with no terminator, so the returned length bounds
    // the string.
    const int length = g_unichar_to_utf8(static_cast<gunichar>(c), bytes);
    return std::string(bytes, static_cast<size_t>(length));
}

}  // namespace

MissingCharacters CharactersNoFontDraws(std::string_view utf8, size_t listAtMost,
                                        const std::function<bool(char32_t)>& fontHas) {
    MissingCharacters missing;
    std::vector<char32_t> seen;
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        const gunichar c = g_utf8_get_char_validated(p, end - p);
        // -1 marks invalid UTF-8 and -2 marks a sequence cut short by the end of the text; one
        // byte is skipped and decoding resumes, so "a\xFFb" yields a and b.
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            ++p;
            continue;
        }
        p = g_utf8_next_char(p);
        if (NeedsNoGlyph(c) || fontHas(static_cast<char32_t>(c)))
            continue;
        const char32_t ch = static_cast<char32_t>(c);
        // seen holds every missing character found so far, whether listed or not, so moreCount
        // counts distinct characters: with listAtMost 2, the missing characters X Y X Z give first
        // = X Y and moreCount 1.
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

MissingCharacters CharactersNoFontDraws(std::string_view utf8, size_t listAtMost) {
    return CharactersNoFontDraws(utf8, listAtMost, InstalledFontHasCharacter);
}

std::optional<std::string> LabelFontWarning(const std::string& keyName, std::string_view label) {
    const MissingCharacters missing = CharactersNoFontDraws(label, kListedInWarning);
    if (missing.Empty())
        return std::nullopt;
    std::string characters;
    for (char32_t c : missing.first)
        characters += (characters.empty() ? "" : " ") + Utf8Of(c);
    // When nothing lies beyond the listed characters, the short message is used; otherwise the
    // plural form is chosen by moreCount.
    if (missing.moreCount == 0)
        return Tr("%1 label has characters no installed font can draw: %2", keyName, characters);
    return TrPlural("%1 label has characters no installed font can draw: %2 (and %3 more)",
                    "%1 label has characters no installed font can draw: %2 (and %3 more)",
                    missing.moreCount, keyName, characters, missing.moreCount);
}

}  // namespace marlo
