#pragma once

// The window's side of model/user_text.h: the same texts, translated the same way, as wxString.
// xgettext collects TrWx("...") like Tr("...") (scripts/update-catalogue).

#include <wx/string.h>

#include <string>
#include <string_view>

#include "model/user_text.h"

namespace marlo {

// The gettext domain of the window's catalogues.
inline constexpr const char* kCatalogueDomain = "marlo-utility";

template <typename... Values>
wxString TrWx(std::string_view text, const Values&... values) {
    const std::string translated = Tr(text, values...);
    return wxString::FromUTF8(translated.data(), translated.size());
}

}  // namespace marlo
