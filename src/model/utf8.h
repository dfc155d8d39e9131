#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace marlo {

// Number of UTF-16 code units the UTF-8 text would take (invalid bytes count as one unit each).
size_t Utf16Length(std::string_view utf8);

// The longest prefix of the UTF-8 text that fits in maxUnits UTF-16 code units, never splitting a
// character.
std::string TruncateToUtf16Units(std::string_view utf8, size_t maxUnits);

// True when every byte sequence is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// True when the text has a character beyond U+00FF (so it cannot be stored one byte per character).
bool HasCharacterBeyondLatin1(std::string_view utf8);

// ISO 8859-1 bytes to UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);

// UTF-8 to ISO 8859-1; characters beyond U+00FF become '?'. Callers check HasCharacterBeyondLatin1
// first when losing them would matter.
std::string Utf8ToLatin1(std::string_view utf8);

}  // namespace marlo
