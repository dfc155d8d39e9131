#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "files/layout_file.h"
#include "model/geometry.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Runs the action in a forked child, so process-wide limits and a dropped identity stay there,
// and returns the text it hands back ("crashed" when it did not end normally).
std::string InChild(const std::function<std::string()>& action) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string answer = action();
        const bool sent = ::write(pipeEnds[1], answer.data(), answer.size()) ==
                          static_cast<ssize_t>(answer.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "crashed";
}

struct Layout {
    KeyTable Table;
    KeyboardSettings Settings;
};

Layout SomeLayout() {
    const Scale scale;
    Layout layout;
    ResetKeyTable(layout.Table, scale);
    SetKeyRect(layout.Table[3], scale, 10, 10, 30, 20);
    layout.Table[3].Label = "Total";
    return layout;
}

std::string SaveLogLine(const std::string& path) {
    const Layout layout = SomeLayout();
    const LayoutSaveResult r = SaveLayoutFile(path, layout.Table, layout.Settings);
    return r.LogLine + (r.Ok == r.Reason.empty() ? "" : " (reason does not match the result)");
}

TEST(SaveFaults, FullDiskKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder.File("shop.ckf");
    WriteFile(path, "previous layout");
    // A file-size limit well below the layout's size fails the write the way a full disk does.
    const std::string logLine = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return SaveLogLine(path);
    });
    EXPECT_EQ(logLine, "Save File Fail!\r\n");
    EXPECT_EQ(ReadFile(path), "previous layout");
    EXPECT_EQ(folder.Listing(), "shop.ckf ");
}

TEST(SaveFaults, ReadOnlyFolderKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder.File("shop.ckf");
    WriteFile(path, "previous layout");
    ::chmod(path.c_str(), 0666);
    ::chmod(folder.Path().c_str(), 0555);
    // Folder permissions do not bind root, so the save runs as an ordinary user.
    const std::string logLine = InChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return std::string("could not drop privileges");
        return SaveLogLine(path);
    });
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(logLine, "Save File Fail!\r\n");
    EXPECT_EQ(ReadFile(path), "previous layout");
    EXPECT_EQ(folder.Listing(), "shop.ckf ");
}

TEST(SaveFaults, SaveWithRoomSucceedsAfterAFailedOne) {
    TempFolder folder;
    const std::string path = folder.File("shop.ckf");
    WriteFile(path, "previous layout");
    // One process: the first save runs out of room, the second has it back.
    const std::string logLines = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t room = limit.rlim_cur;
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string failed = SaveLogLine(path);
        limit.rlim_cur = room;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return failed + "|" + SaveLogLine(path);
    });
    EXPECT_EQ(logLines, std::string("Save File Fail!\r\n") + "|" + "Save File Success!\r\n");
    EXPECT_EQ(folder.Listing(), "shop.ckf ") << "no temporary file left by either save";
    const LayoutOpenResult opened = OpenLayoutFile(path, Scale{}, KeyboardSettings{});
    ASSERT_TRUE(opened.Ok) << opened.Reason;
    EXPECT_EQ(opened.Table[3].Label, "Total");
}

}  // namespace
}  // namespace marlo
