/*
 * Tests ParseCommandLine and ApplicationName: the argument forms it accepts, the ones it rejects
 * with an error, and how the program's name is taken from its path.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace marlo {
namespace {

// An empty list is no error and has no layout. The simulate option takes its value either as the
// next argument or after "=", and it may come before or after the layout.
TEST(CommandLine, AcceptsALayoutAndTheOptions) {
    CommandLine line = ParseCommandLine({});
    EXPECT_TRUE(line.Error.empty());
    EXPECT_TRUE(line.LayoutPath.empty());

    line = ParseCommandLine({"--simulate-keyboard", "mem.sim", "shop.ckf"});
    EXPECT_TRUE(line.Error.empty());
    EXPECT_EQ(line.SimulatedKeyboardPath, "mem.sim");
    EXPECT_EQ(line.LayoutPath, "shop.ckf");

    line = ParseCommandLine({"shop.ckf", "--simulate-keyboard=mem.sim"});
    EXPECT_EQ(line.SimulatedKeyboardPath, "mem.sim");
    EXPECT_EQ(line.LayoutPath, "shop.ckf");

    EXPECT_TRUE(ParseCommandLine({"--help"}).ShowHelp);
    EXPECT_TRUE(ParseCommandLine({"-h"}).ShowHelp);
    EXPECT_TRUE(ParseCommandLine({"--version"}).ShowVersion);

    // After "--" a name starting with a dash is a layout.
    line = ParseCommandLine({"--", "-odd.ckf"});
    EXPECT_TRUE(line.Error.empty());
    EXPECT_EQ(line.LayoutPath, "-odd.ckf");
}

TEST(CommandLine, RejectsWhatItDoesNotUnderstand) {
    // Errors include an unknown long or short option, the simulate option with no value or an
    // empty value in either form, and a second layout.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"-x"},
        {"--simulate-keyboard"},
        {"--simulate-keyboard", ""},
        {"--simulate-keyboard="},
        {"one.ckf", "two.ckf"},
    };
    for (const auto& arguments : bad)
        EXPECT_FALSE(ParseCommandLine(arguments).Error.empty()) << arguments[0];
    // The error text quotes the argument it rejects.
    EXPECT_NE(ParseCommandLine({"--bogus"}).Error.find("--bogus"), std::string::npos);
}

TEST(CommandLine, ApplicationNameIsTheFileNameWithoutExtension) {
    EXPECT_EQ(ApplicationName("/usr/bin/Marlo_Utility"), "Marlo_Utility");
    EXPECT_EQ(ApplicationName("./Marlo_Utility.exe"), "Marlo_Utility");
    EXPECT_EQ(ApplicationName("Marlo_Utility"), "Marlo_Utility");
    EXPECT_EQ(ApplicationName("/opt/.hidden"), ".hidden");
    // An empty path falls back to the default name. A name made only of a leading dot and letters
    // is kept whole, not treated as an extension.
    EXPECT_EQ(ApplicationName(""), "Marlo_Utility");
}

}  // namespace
}  // namespace marlo
