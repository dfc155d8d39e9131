#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlo {

// The characters of a text that no font can draw: the text layout falls back through every
// installed font whatever face a legend names, so only a character no font has shows as an empty
// box. Characters that need no glyph (controls, line breaks, spaces, joiners, direction marks,
// variation selectors) are never listed; bytes that are not UTF-8 are passed over.
struct MissingCharacters {
    std::vector<char32_t> first;  // deduplicated, in the order they first appear
    size_t moreCount = 0;         // further distinct characters beyond those in first

    bool Empty() const { return first.empty(); }
};

// Against the installed fonts and those the program registers.
MissingCharacters CharactersNoFontDraws(std::string_view utf8, size_t listAtMost);

// Against any set of fonts, given as whether one of them has a glyph for a character.
MissingCharacters CharactersNoFontDraws(std::string_view utf8, size_t listAtMost,
                                        const std::function<bool(char32_t)>& fontHas);

// "Key7 label has characters no installed font can draw: ก ข (and 3 more)"; nothing when every
// character of the label can be drawn. keyName is the key as the log names it ("Key7").
std::optional<std::string> LabelFontWarning(const std::string& keyName, std::string_view label);

}  // namespace marlo
