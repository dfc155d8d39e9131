/*
 * Reads UTF-8 one character at a time through one decoder that turns each malformed byte into a
 * one-byte U+FFFD. UTF-16 counting, prefix cutting, validity checks and Latin-1 conversion are all
 * built on that decoder. Because a bad byte always advances by one, every loop ends and no input
 * is refused; callers that must refuse bad text use IsValidUtf8.
 */
#include "model/utf8.h"

#include <cstdint>

namespace marlo {
namespace {

// Decodes one character at pos; returns its length in bytes (1 for an invalid byte) and the code
// point (U+FFFD for an invalid byte).
size_t DecodeOne(std::string_view s, size_t pos, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // len and min come from the lead byte's bit pattern; min rejects overlong forms, such as C0
    // 80, which decodes to 0, below 0x80.
    size_t len = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        cp = 0xFFFD;
        return 1;
    }
    // A sequence cut off by the end of the text counts as one bad byte, and decoding resumes at
    // the next byte.
    if (pos + len > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    for (size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            cp = 0xFFFD;
            return 1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Values past U+10FFFF and UTF-16 surrogate values are not characters.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
        return 1;
    }
    return len;
}

// Its only caller passes bytes 0 to 0xFF, so only the first two branches run: 0xE9 gives C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        pos += DecodeOne(utf8, pos, cp);
        // Characters from U+10000 up take a surrogate pair.
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::string TruncateToUtf16Units(std::string_view utf8, size_t maxUnits) {
    size_t units = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const size_t len = DecodeOne(utf8, pos, cp);
        const size_t need = cp >= 0x10000 ? 2 : 1;
        // Stops before a character that would pass the limit, so a surrogate pair is never split.
        // With 30 of 31 units used and a four-byte character next, the cut comes before it.
        if (units + need > maxUnits)
            break;
        units += need;
        pos += len;
    }
    return std::string(utf8.substr(0, pos));
}

bool IsValidUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const size_t len = DecodeOne(text, pos, cp);
        // A genuine U+FFFD decodes with length 3, so only a one-byte U+FFFD marks bad input.
        if (cp == 0xFFFD && len == 1)
            return false;
        pos += len;
    }
    return true;
}

bool HasCharacterBeyondLatin1(std::string_view utf8) {
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        pos += DecodeOne(utf8, pos, cp);
        if (cp > 0xFF)
            return true;
    }
    return false;
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char c : latin1)
        AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string Utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        pos += DecodeOne(utf8, pos, cp);
        // Invalid bytes decode to U+FFFD and so also become '?'.
        out += cp <= 0xFF ? static_cast<char>(cp) : '?';
    }
    return out;
}

}  // namespace marlo
