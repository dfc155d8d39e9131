#pragma once

#include <optional>
#include <string>
#include <vector>

namespace marlo {

// The layout file to open when files are dropped on the window: the first whose name ends in
// ".ckf" (any case); nothing when none does.
std::optional<std::string> PickDroppedLayout(const std::vector<std::string>& paths);

}  // namespace marlo
