#pragma once

#include <string>

namespace marlo {

// The bash completion script for `marlo`, made from the command table: command names, each
// command's options, option values and file names with the extensions each argument takes.
// The build writes it with the hidden `marlo --bash-completion`.
std::string BashCompletionScript();

}  // namespace marlo
