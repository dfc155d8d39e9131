#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/colour.h"

namespace marlo {

// A colour as spreadsheets and web pages write it: "#RRGGBB", upper-case hexadecimal.
std::string ColourHexText(Colour colour);

// "#RRGGBB" in either case, or the stored 0x00BBGGRR value as a decimal number (the JSON form),
// at most 0xFFFFFF; blanks around the text are ignored. Nothing for any other text.
std::optional<Colour> ParseColourText(std::string_view text);

}  // namespace marlo
