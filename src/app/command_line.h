#pragma once

#include <string>
#include <vector>

namespace marlo {

// What the program was asked to do on its command line.
struct CommandLine {
    std::string LayoutPath;             // a layout to open after start-up; empty for none
    std::string SimulatedKeyboardPath;  // use the simulated keyboard with its memory here
    bool ShowHelp = false;
    bool ShowVersion = false;
    std::string Error;  // not empty: the arguments were not understood; exit with code 2
};

// Parses the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text printed for --help; programName is how the program was started.
std::string UsageText(const std::string& programName);

// The program file's name without folder and extension ("Marlo_Utility"), which message boxes use
// as their caption.
std::string ApplicationName(const std::string& programPath);

}  // namespace marlo
