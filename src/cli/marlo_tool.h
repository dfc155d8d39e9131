#pragma once

// The `marlo` command-line tool: the window's layout, device and export work without a display.
// RunMarloTool takes the arguments after the program name and returns the exit code:
// 0 success, 1 the operation failed or found problems, 2 a usage error.

#include <iosfwd>
#include <string>
#include <vector>

namespace marlo {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitDifferent = 1;  // diff and verify: the two sides differ
inline constexpr int kExitUsage = 2;

int RunMarloTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace marlo
