#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace marlo {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

ProgramRun RunProgram(const std::string& command) {
    ProgramRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.output += buffer;
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// A display that cannot be opened ends the program with a message and exit code 1, as no display
// at all does, before GTK is reached (GTK itself would end it with SIGTRAP after its criticals).
TEST(DisplayFaults, DisplayThatCannotBeOpenedExitsWithAMessage) {
    const struct {
        const char* environment;
        const char* message;
    } cases[] = {
        {"DISPLAY=:97", "Marlo_Utility: cannot open display :97\n"},
        {"DISPLAY=nowhere.invalid:3", "Marlo_Utility: cannot open display nowhere.invalid:3\n"},
        {"DISPLAY=", "Marlo_Utility: no display to open the window on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        const ProgramRun run = RunProgram(std::string("env -u WAYLAND_DISPLAY ") + c.environment +
                                          " " + MARLO_UTILITY_BINARY);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.output.starts_with(c.message)) << run.output;
    }
}

}  // namespace
}  // namespace marlo
