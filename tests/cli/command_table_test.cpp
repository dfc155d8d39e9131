/*
 * Checks the table behind the command line without running the program. FindCommand finds a
 * command by name, and ParseCommandArgs turns its arguments into a ParsedCommand holding an
 * optional Error, a HelpWanted flag and the parsed Args. CommandUsage and ToolUsage word the help
 * from the same table. The tests walk every command against every option, so a new record is
 * covered without new cases.
 */
#include "cli/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace marlo {
namespace {

// An unknown command is recorded as a failure and yields an empty result, so the case fails on its
// own checks instead of dereferencing null.
ParsedCommand Parse(const std::string& command, const std::vector<std::string>& args) {
    const CommandSpec* spec = FindCommand(command);
    EXPECT_NE(spec, nullptr) << command;
    return spec ? ParseCommandArgs(*spec, args) : ParsedCommand{};
}

TEST(CommandTable, EveryCommandNamesOnlyKnownOptionsAndHasARun) {
    for (const CommandSpec& command : ToolCommands()) {
        EXPECT_NE(command.Run, nullptr) << command.Name;
        for (const std::string& option : command.Options)
            EXPECT_NE(FindOption(option), nullptr) << command.Name << " " << option;
    }
}

// Each command refuses every option it does not take, naming the option that was given.
TEST(CommandTable, AnOptionACommandDoesNotTakeIsNamedInTheRefusal) {
    for (const CommandSpec& command : ToolCommands()) {
        for (const OptionSpec& option : ToolOptions()) {
            const bool takes = std::find(command.Options.begin(), command.Options.end(),
                                         option.Name) != command.Options.end();
            // Each positional is filled, and a value is given when the option wants one, so the
            // only error left is the option not applying.
            std::vector<std::string> args(command.Positional.size(), "a.ckf");
            args.push_back(option.Name);
            if (!option.ValueName.empty())
                args.push_back("value");
            const ParsedCommand parsed = ParseCommandArgs(command, args);
            SCOPED_TRACE(command.Name + " " + option.Name);
            if (takes) {
                // gtest streams the message only when the check fails, that is, when Error holds a
                // value.
                EXPECT_FALSE(parsed.Error) << *parsed.Error;
            } else {
                ASSERT_TRUE(parsed.Error);
                EXPECT_EQ(*parsed.Error, option.Name + " does not apply");
            }
        }
    }
}

TEST(CommandTable, ParsingRules) {
    struct Case {
        const char* command;
        std::vector<std::string> args;
        const char* error;  // nullptr: parses
        bool help;
    };
    const Case cases[] = {
        {"show", {"a.ckf"}, nullptr, false},
        {"show", {"a.ckf", "--nope"}, "unknown option --nope", false},
        {"show", {"--nope", "--help"}, "unknown option --nope", false},
        {"show", {"a.ckf", "b.ckf"}, "expected 1 file argument(s)", false},
        {"show", {}, "expected 1 file argument(s)", false},
        {"show", {"-"}, nullptr, false},  // a lone dash is a name
        {"export", {"a.ckf", "b.bmp", "--client"}, "--client needs a value", false},
        // --help wins over what does not apply and over missing arguments.
        {"show", {"--device", "x", "--help"}, nullptr, true},
        {"convert", {"-h"}, nullptr, true},
        // The first option that does not apply is the one named.
        {"check", {"a.ckf", "--bpp", "24", "--json"}, "--bpp does not apply", false},
        // An optional argument may be left out, but no more.
        {"table", {"a.ckf"}, nullptr, false},
        {"table", {"a.ckf", "b.csv"}, nullptr, false},
        {"table", {"a.ckf", "--apply", "t.csv", "b.ckf"}, nullptr, false},
        {"table", {}, "expected 1 or 2 file argument(s)", false},
        {"table", {"a.ckf", "b.csv", "c.csv"}, "expected 1 or 2 file argument(s)", false},
    };
    // An unknown option is refused even when --help follows it. table takes one or two files, and
    // --apply with its value does not count among them.
    for (const Case& c : cases) {
        const ParsedCommand parsed = Parse(c.command, c.args);
        // A failure names the case by its command and first argument only.
        SCOPED_TRACE(c.command + (c.args.empty() ? "" : " " + c.args.front()));
        EXPECT_EQ(parsed.HelpWanted, c.help);
        if (c.error == nullptr)
            EXPECT_FALSE(parsed.Error) << *parsed.Error;
        else
            EXPECT_EQ(parsed.Error.value_or("(none)"), c.error);
    }
}

// A repeated option keeps every value in order, and Value gives the last.
TEST(CommandTable, ValuesKeepTheirOrderAndTheLastOneCounts) {
    const ParsedCommand parsed =
        Parse("write", {"a.ckf", "--simulate-keyboard", "1.sim", "--simulate-keyboard", "2.sim"});
    ASSERT_FALSE(parsed.Error);
    EXPECT_EQ(parsed.Args.Values("--simulate-keyboard"),
              (std::vector<std::string>{"1.sim", "2.sim"}));
    EXPECT_EQ(parsed.Args.Value("--simulate-keyboard"), "2.sim");
    EXPECT_EQ(parsed.Args.Positional, std::vector<std::string>{"a.ckf"});
    EXPECT_FALSE(parsed.Args.Has("--device"));
}

// Usage lists the files first, with ... after one that may repeat and brackets around an optional
// one, then each option in brackets with its value name. ToolUsage must hold each command on its
// own line, indented two spaces and followed by a space.
TEST(CommandTable, UsageShowsEachCommandWithItsArgumentsAndOptions) {
    EXPECT_EQ(CommandUsage(*FindCommand("show")), "marlo show FILE.ckf [--json]");
    EXPECT_EQ(CommandUsage(*FindCommand("export")),
              "marlo export FILE.ckf... OUT.bmp|OUT.png|OUT.pdf|OUT.svg [--client WxH] "
              "[--bpp 24|32] [--dpi D] [--page a4|letter|surface] [--cut-lines] [--copies N]");
    EXPECT_EQ(CommandUsage(*FindCommand("table")), "marlo table FILE.ckf [OUT] [--apply TABLE]");
    const std::string usage = ToolUsage();
    for (const CommandSpec& command : ToolCommands())
        EXPECT_NE(usage.find("\n  " + command.Name + " "), std::string::npos) << command.Name;
}

}  // namespace
}  // namespace marlo
