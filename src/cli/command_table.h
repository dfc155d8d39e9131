#pragma once

// The `marlo` commands and options in one table: parsing, the usage text, each command's help and
// the bash completion are all made from it, so they cannot disagree.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_args.h"

namespace marlo {

// What the shell may offer for an argument: file names with these extensions (and folders), fixed
// words, or the names a glob matches. Empty members offer nothing of that sort.
struct ArgumentCompletion {
    std::vector<std::string> Extensions;  // "ckf", "json"; "*" for any file
    std::vector<std::string> Words;
    std::string Glob;  // "/dev/hidraw*"
};

struct OptionSpec {
    std::string Name;       // "--client"
    std::string ValueName;  // "WxH"; empty for a switch
    std::string Help;       // one line; marked, translated where it is printed
    ArgumentCompletion Completion;
};

struct PositionalSpec {
    std::string Name;  // "FILE.ckf"
    ArgumentCompletion Completion;
    bool Optional = false;  // may be left out; only the last ones may be
    bool Repeats = false;   // one or more ("FILE.ckf..."); at most one argument of a command
};

using CommandRun = int (*)(const CommandArgs& args, std::ostream& out, std::ostream& err);

struct CommandSpec {
    std::string Name;
    std::vector<PositionalSpec> Positional;  // these, in order; one may repeat
    std::vector<std::string> Options;        // names from ToolOptions()
    // Marked texts, translated where they are printed.
    std::string Summary;  // for `marlo --help`; may hold new lines
    std::string Help;     // for `marlo COMMAND --help`, without the last line's end
    CommandRun Run = nullptr;
};

const std::vector<OptionSpec>& ToolOptions();
const std::vector<CommandSpec>& ToolCommands();

const OptionSpec* FindOption(const std::string& name);
const CommandSpec* FindCommand(const std::string& name);

// "marlo show FILE.ckf [--json]"
std::string CommandUsage(const CommandSpec& command);
// The text of `marlo --help`.
std::string ToolUsage();
// The text of `marlo COMMAND --help`.
std::string CommandHelp(const CommandSpec& command);

struct ParsedCommand {
    CommandArgs Args;
    bool HelpWanted = false;
    std::optional<std::string> Error;  // a usage error, one line without the usage
};

// Parses the arguments after the command's name. The first unknown option or missing value is the
// error; then --help wins; then an option this command does not take ("--device does not apply");
// then a wrong number of positional arguments (fewer than there are, when one repeats).
ParsedCommand ParseCommandArgs(const CommandSpec& command, const std::vector<std::string>& args);

}  // namespace marlo
