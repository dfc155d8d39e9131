#pragma once

#include <string>

namespace marlo {

// Pixels a value cell keeps free after its text.
inline constexpr int kValueTextEndMargin = 2;

// True when a value text textWidth pixels wide, starting textStart pixels into a cell cellWidth
// pixels wide, does not show completely. An empty text is never cut.
bool ValueTextIsCut(int textWidth, int textStart, int cellWidth);

// The tooltip of a value cell: the full text when the cell cuts it, otherwise none.
std::string ValueTooltip(const std::string& text, int textWidth, int textStart, int cellWidth);

}  // namespace marlo
