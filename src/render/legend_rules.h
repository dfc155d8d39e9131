#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/rect.h"

namespace marlo {

// How a legend is placed in its key; the rules here need no drawing layer.
enum class LegendVertical { Top, Middle, Bottom };
enum class LegendHorizontal { Left, Center, Right };

struct LegendAlignment {
    LegendVertical vertical = LegendVertical::Top;
    LegendHorizontal horizontal = LegendHorizontal::Left;
    bool operator==(const LegendAlignment&) const = default;
};

// One of "TopLeft" ... "BottomRight", compared exactly; any other text (including another case)
// means no legend is drawn.
std::optional<LegendAlignment> ParseLabelAlign(std::string_view labelAlign);

// For a key whose label align is none of the nine names: a warning naming the key and the value,
// since its legend is then silently left out. nullopt for a name the canvas places.
std::optional<std::string> LabelAlignWarning(const std::string& keyName,
                                             std::string_view labelAlign);

// A label with its mnemonic marks resolved: "&x" shows x underlined, "&&" shows one ampersand, a
// lone "&" at the end shows nothing.
struct MnemonicText {
    std::string text;
    // Byte ranges [begin, end) of the underlined characters in text.
    std::vector<std::pair<size_t, size_t>> underlined;
};
MnemonicText ResolveMnemonics(std::string_view label);

// The text rectangle for a legend of the given measured height: middle and bottom placement move
// the top down when the text is shorter than the key; otherwise the text starts at the top. The
// bottom never moves.
Rect LegendTextRect(const Rect& key, LegendVertical vertical, int32_t textHeight);

// How many whole lines fit above the rectangle's bottom, given each line's bottom measured from the
// text rectangle's top: a last line that would be only partly visible is not drawn.
int WholeLinesThatFit(const std::vector<int32_t>& lineBottoms, int32_t availableHeight);

}  // namespace marlo
