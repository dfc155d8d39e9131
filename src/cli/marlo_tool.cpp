/*
 * Dispatches a command line: the built-in names are tried first, then the command table, then that
 * command's own argument parse. The command runs only when the parse gave no error and no help was
 * asked for.
 */
#include "cli/marlo_tool.h"

#include <ostream>

#include "cli/bash_completion.h"
#include "cli/command_table.h"
#include "model/user_text.h"

namespace marlo {

int RunMarloTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // No arguments is a usage error: the usage goes to err and the exit code is 2.
    if (args.empty()) {
        err << ToolUsage();
        return kExitUsage;
    }
    const std::string& name = args[0];
    if (name == "--help" || name == "-h" || name == "help") {
        out << ToolUsage();
        return kExitOk;
    }
    if (name == "--bash-completion") {  // for the build; not listed in the usage
        out << BashCompletionScript();
        return kExitOk;
    }
    if (name == "--version") {
        out << "marlo " << MARLO_VERSION << "\n";
        return kExitOk;
    }
    // Looked up only after the built-in names, so a command named "help" or "--version" could
    // never be reached.
    const CommandSpec* command = FindCommand(name);
    if (command == nullptr) {
        err << "marlo: " << Tr("unknown command '%1'; 'marlo --help' lists them", name) << "\n";
        return kExitUsage;
    }
    const ParsedCommand parsed =
        ParseCommandArgs(*command, std::vector<std::string>(args.begin() + 1, args.end()));
    // Help is shown only when the parse had no error; if help was asked for and there was also an
    // error, the error is reported.
    if (parsed.HelpWanted && !parsed.Error) {
        out << CommandHelp(*command);
        return kExitOk;
    }
    if (parsed.Error) {
        err << "marlo " << name << ": " << *parsed.Error << "\n"
            << Tr("usage: %1", CommandUsage(*command)) << "\n";
        return kExitUsage;
    }
    return command->Run(parsed.Args, out, err);
}

}  // namespace marlo
