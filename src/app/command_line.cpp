/*
 * Reads the command line in one pass. The first problem ends the parse: Error is set and the
 * fields filled so far are returned. UsageText gives the help text, and ApplicationName gives the
 * caption name taken from the program path.
 */
#include "app/command_line.h"
#include "model/user_text.h"

namespace marlo {

namespace {

constexpr const char* kSimulateOption = "--simulate-keyboard";

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    // After "--" every argument is a file name, even one that starts with '-'.
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            result.ShowHelp = true;
        } else if (!optionsEnded && argument == "--version") {
            result.ShowVersion = true;
        } else if (!optionsEnded && argument == kSimulateOption) {
            // The separate form takes the next argument as it stands, even "--help". A missing or
            // empty next argument is an error.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                result.Error = Tr("%1 needs a file name", kSimulateOption);
                return result;
            }
            result.SimulatedKeyboardPath = arguments[++i];
        } else if (!optionsEnded && argument.rfind(std::string(kSimulateOption) + "=", 0) == 0) {
            result.SimulatedKeyboardPath = argument.substr(std::string(kSimulateOption).size() + 1);
            if (result.SimulatedKeyboardPath.empty()) {
                result.Error = Tr("%1 needs a file name", kSimulateOption);
                return result;
            }
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            result.Error = Tr("unknown option '%1'", argument);
            return result;
        } else if (result.LayoutPath.empty()) {
            result.LayoutPath = argument;
        } else {
            result.Error = Tr("only one layout file can be opened (got '%1' and '%2')",
                              result.LayoutPath, argument);
            return result;
        }
    }
    return result;
}

std::string UsageText(const std::string& programName) {
    return Tr(
        "Usage: %1 [OPTIONS] [FILE.ckf]\n"
        "Designs key layouts for the programmable touch keyboard and transfers them to it.\n"
        "\n"
        "  FILE.ckf                      open this layout after start-up\n"
        "  --simulate-keyboard FILE      use a simulated keyboard whose memory is kept in FILE\n"
        "                                instead of a keyboard on USB\n"
        "  --help                        show this text and exit\n"
        "  --version                     show the version and exit\n",
        programName);
}

// Only '/' separates folders. For example "/usr/bin/marlo.bin" gives "marlo". A name whose only
// dot comes first, such as ".x", keeps it.
std::string ApplicationName(const std::string& programPath) {
    const size_t slash = programPath.find_last_of('/');
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    // A path ending in '/' leaves the name empty and falls back to the fixed name.
    return name.empty() ? std::string("Marlo_Utility") : name;
}

}  // namespace marlo
