#pragma once

#include <fontconfig/fontconfig.h>

#include <cstddef>
#include <string_view>

#include "render/font_coverage.h"

namespace marlo {

// Against the fonts of the given fontconfig configuration (tests build one from chosen font files).
MissingCharacters CharactersNoFontDraws(std::string_view utf8, size_t listAtMost, FcConfig* config);

}  // namespace marlo
