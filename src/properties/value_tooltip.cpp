/*
 * Decides whether a value cell cuts its text, and gives that text as the tooltip if so.
 */
#include "properties/value_tooltip.h"

namespace marlo {

bool ValueTextIsCut(int textWidth, int textStart, int cellWidth) {
    if (textWidth <= 0)
        return false;
    // Summed in long long so a large start or width cannot overflow int.
    return static_cast<long long>(textStart) + textWidth + kValueTextEndMargin > cellWidth;
}

std::string ValueTooltip(const std::string& text, int textWidth, int textStart, int cellWidth) {
    if (text.empty() || !ValueTextIsCut(textWidth, textStart, cellWidth))
        return {};
    return text;
}

}  // namespace marlo
