#pragma once

#include <string>
#include <string_view>

namespace marlo {

// Windows names files in UTF-16; the program keeps every text in UTF-8.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// The system's sentence for an error code (GetLastError), without its line end.
std::string WindowsErrorText(unsigned long error);

}  // namespace marlo
