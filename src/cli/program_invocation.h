#pragma once

#include <string>
#include <vector>

namespace marlo {

// The arguments after the program's name, in UTF-8 on every system (Windows hands main() the
// ANSI code page's bytes; its wide command line is taken instead). Also puts the standard
// streams in binary mode where the system would rewrite line ends, so what the tool prints is
// the same bytes everywhere.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The running program's own file (to find what is installed beside it); empty when unknown.
std::string RunningProgramPath();

}  // namespace marlo
