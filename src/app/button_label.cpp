/*
 * Breaks a button label at one blank when it is too wide for the button.
 */
#include "app/button_label.h"

#include <algorithm>
#include <optional>

namespace marlo {

std::string FitButtonLabel(const std::string& text, int availableWidth,
                           const TextWidth& textWidth) {
    if (textWidth(text) <= availableWidth)
        return text;
    std::optional<std::string> best;
    int bestWidth = 0;
    // Tries every blank. For "Read From Keyboard" the second blank wins, because "Read
    // From"/"Keyboard" has a narrower wider line than "Read"/"From Keyboard".
    for (size_t blank = text.find(' '); blank != std::string::npos;
         blank = text.find(' ', blank + 1)) {
        const std::string first = text.substr(0, blank);
        const std::string second = text.substr(blank + 1);
        const int wider = std::max(textWidth(first), textWidth(second));
        // The strict less-than keeps the earlier blank on ties.
        if (!best || wider < bestWidth) {
            best = first + '\n' + second;
            bestWidth = wider;
        }
    }
    return best.value_or(text);
}

}  // namespace marlo
