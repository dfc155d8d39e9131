// The desktop program on an X server that resets whenever its last client leaves (Xvfb's default;
// a till whose session xinit starts), with nothing else connected to it. The test watches the
// screen through Xvfb's memory-mapped frame buffer instead of connecting, since a connection of
// its own would keep the server from resetting.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "files/layout_file.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"
#include "temp_folder.h"

extern char** environ;

namespace marlo {
namespace {

using Clock = std::chrono::steady_clock;

// This process's environment without the variables the test sets itself, plus `extra`.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=") ||
            variable.starts_with("XDG_"))
            continue;
        variables.push_back(variable);
    }
    variables.insert(variables.end(), extra.begin(), extra.end());
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts a program found on PATH with stdout and stderr going to `output`; with `displayFd`,
// that descriptor of ours is the child's descriptor 3. Returns the process id, or -1.
pid_t Spawn(std::vector<std::string> arguments, std::vector<std::string> environment,
            const std::string& output, int displayFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (displayFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, displayFd, 3);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Whether at least `wanted` pixels of the screen show the colour (0x00RRGGBB), read from the frame
// buffer file Xvfb keeps for -fbdir (an XWD image: a header of 32-bit fields, a colour map, then
// the pixels), mapped rather than copied so that watching costs the program little time.
bool ScreenShows(const std::string& frameBuffer, uint32_t rgb, long wanted) {
    const int fd = ::open(frameBuffer.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat info {};
    const size_t size = ::fstat(fd, &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
    void* mapped = size >= 100 ? ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (mapped == MAP_FAILED)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(mapped);
    const bool bigEndianHeader = bytes[7] == 7;  // file_version, the second field, is 7
    auto field = [&](int index) {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | bytes[index * 4 + (bigEndianHeader ? i : 3 - i)];
        return value;
    };
    const uint32_t width = field(4);
    const uint32_t height = field(5);
    const bool bigEndianPixels = field(7) == 1;  // byte_order: MSBFirst
    const uint32_t bytesPerLine = field(12);
    const size_t start = size_t{field(0)} + size_t{field(19)} * 12;  // header, colour map
    long count = 0;
    if (field(11) == 32 && field(14) == 0xFF0000 && field(16) == 0xFF &&
        start + size_t{bytesPerLine} * height <= size) {
        for (uint32_t row = 0; row < height && count < wanted; ++row) {
            const uint8_t* pixel = bytes + start + size_t{row} * bytesPerLine;
            for (uint32_t column = 0; column < width; ++column, pixel += 4) {
                const uint32_t value =
                    bigEndianPixels
                        ? (uint32_t{pixel[1]} << 16 | uint32_t{pixel[2]} << 8 | pixel[3])
                        : (uint32_t{pixel[2]} << 16 | uint32_t{pixel[1]} << 8 | pixel[0]);
                count += value == rgb;
            }
        }
    }
    ::munmap(mapped, size);
    return count >= wanted;
}

std::string Ending(int status) {
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return "exited with status " + std::to_string(WEXITSTATUS(status));
}

class ResettingDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // No -noreset: the server resets each time its last client leaves.
        xServer = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten",
                         "tcp", "-br", "-fbdir", folder.Path().string()},
                        ChildEnvironment({}), folder.File("xvfb.log"), pipeFds[1]);
        ::close(pipeFds[1]);
        std::string number;
        char c = 0;
        while (xServer > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipeFds[0]);
        ASSERT_GT(xServer, 0) << "Xvfb could not be started";
        ASSERT_FALSE(number.empty()) << test::ReadFile(folder.File("xvfb.log"));
        display = ":" + number;
    }

    void TearDown() override {
        if (xServer > 0) {
            ::kill(xServer, SIGTERM);
            ::waitpid(xServer, nullptr, 0);
        }
    }

    // A layout whose canvas background is the colour, so its window is told from the last one.
    std::string LayoutShowing(uint32_t rgb) {
        const Scale scale;
        KeyTable table;
        ResetKeyTable(table, scale);
        KeyboardSettings settings;
        settings.ShowGrid = 0;
        settings.BackgroundColor = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16;  // 0x00BBGGRR
        const std::string path = folder.File("layout-" + std::to_string(rgb) + ".ckf");
        EXPECT_TRUE(SaveLayoutFile(path, table, settings).Ok);
        return path;
    }

    test::TempFolder folder;
    pid_t xServer = -1;
    std::string display;
};

// Every start is the only client when it connects, and the one before has just been killed, so
// the server is resetting or about to while the program starts: all come up with their window.
TEST_F(ResettingDisplay, EveryStartComesUpWithItsWindow) {
    const std::string frameBuffer = folder.File("Xvfb_screen0");
    const std::vector<std::string> environment = ChildEnvironment({
        "DISPLAY=" + display,
        "XDG_CONFIG_HOME=" + folder.File("config"),
        "XDG_DATA_HOME=" + folder.File("data"),
        "XDG_STATE_HOME=" + folder.File("state"),
        "XDG_CACHE_HOME=" + folder.File("cache"),
    });
    for (int start = 0; start < 20; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        const uint32_t background = 0x208040 + static_cast<uint32_t>(start) * 0x010000;
        const std::string output = folder.File("run-" + std::to_string(start) + ".log");
        const pid_t program =
            Spawn({MARLO_UTILITY_BINARY, LayoutShowing(background)}, environment, output);
        ASSERT_GT(program, 0);

        // The canvas fills about 550,000 pixels with the background; a fifth of that will do.
        bool shown = false;
        int status = 0;
        bool ended = false;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        while (!shown && !ended && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            ended = ::waitpid(program, &status, WNOHANG) == program;
            shown = ScreenShows(frameBuffer, background, 100000);
        }
        if (!ended) {
            ::kill(program, SIGTERM);
            ::waitpid(program, &status, 0);
        }
        ASSERT_TRUE(shown && !ended)
            << (ended ? "the program " + Ending(status) : std::string("no window within 30 s"))
            << ":\n"
            << test::ReadFile(output);
    }
}

}  // namespace
}  // namespace marlo
