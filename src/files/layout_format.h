#pragma once

#include <cstddef>
#include <string_view>

namespace marlo {

// Fixed lines and limits of the ".ckf" layout file.
inline constexpr std::string_view kLayoutHeader = "[Setting2]";
inline constexpr std::string_view kOlderLayoutHeader =
    "[Setting]";  // read only: no key value lines
inline constexpr std::string_view kKeySectionHeader = "[Key]";
inline constexpr std::string_view kLayoutLineEnd = "\r\n";

// A layout with any text beyond U+00FF is stored as UTF-8 behind this mark; without it the file
// is one byte per character (ISO 8859-1).
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

inline constexpr int kSettingLineCount = 5;
inline constexpr int kKeyLineCount = 26;
inline constexpr int kOlderKeyLineCount = 24;

// A real layout is a few hundred kilobytes at most; these bounds keep a hostile or mistaken file
// (a disk image, a log) from exhausting memory before it is rejected.
inline constexpr size_t kMaxLayoutLineBytes = 1024 * 1024;
inline constexpr size_t kMaxLayoutFileBytes = 64 * 1024 * 1024;

}  // namespace marlo
