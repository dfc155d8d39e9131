#pragma once

#include <functional>
#include <string>

namespace marlo {

// The width in pixels a text takes in the button's font.
using TextWidth = std::function<int(const std::string&)>;

// The label a push button shows within availableWidth pixels: the text as it is when it fits on
// one line, otherwise the text broken into two lines at the blank that leaves the wider line the
// narrowest ("Read From\nKeyboard"). A text without a blank stays on one line.
std::string FitButtonLabel(const std::string& text, int availableWidth, const TextWidth& textWidth);

}  // namespace marlo
