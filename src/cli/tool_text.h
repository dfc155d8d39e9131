#pragma once

#include <string>

#include "model/scale.h"

namespace marlo {

// The scale of the design's 1150 x 698 client area, for commands that draw nothing.
const Scale& UnitScale();

// Log lines end in CR LF for the window's log; a terminal wants the text without them.
std::string Plain(const std::string& logLine);

}  // namespace marlo
