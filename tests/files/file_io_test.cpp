// Saving on a POSIX system: modes, the umask, links, a size limit and unprivileged users.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>

#include "files/file_io.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Every umask call of the process passes here, so a test can see that saving makes none: the
// mask is process-wide, and setting it to read it would race with files other threads create
// (the hotplug thread runs beside a save).
std::atomic<int> umaskCalls{0};

}  // namespace
}  // namespace marlo

extern "C" mode_t umask(mode_t mask) noexcept {
    ++marlo::umaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace marlo {
namespace {

TEST(SaveFileAtomically, NewFileGetsUsualPermissionsAndExistingKeepsItsOwn) {
    TempFolder folder;
    for (const mode_t mask : {mode_t{022}, mode_t{027}}) {
        SCOPED_TRACE(mask);
        const mode_t oldMask = ::umask(mask);
        const std::string fresh = folder.File("fresh" + std::to_string(mask) + ".ckf");
        const std::string shared = folder.File("shared.ckf");
        WriteFile(shared, "old");
        ::chmod(shared.c_str(), 0604);
        const int callsBefore = umaskCalls;
        ASSERT_TRUE(SaveFileAtomically(fresh, "x").Ok);
        ASSERT_TRUE(SaveFileAtomically(shared, "new").Ok);
        EXPECT_EQ(umaskCalls, callsBefore);
        ::umask(oldMask);

        struct stat info {};
        ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask);
        ASSERT_EQ(::stat(shared.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0604u);
    }
}

TEST(SaveFileAtomically, ReplacesTheFileALinkPointsTo) {
    TempFolder folder;
    const std::string real = folder.File("real.ckf");
    const std::string link = folder.File("link.ckf");
    WriteFile(real, "old");
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(SaveFileAtomically(link, "new").Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "new");
}

TEST(SaveFileAtomically, WriteFailingPartWayKeepsTheOldFile) {
    // A file size limit makes the write fail like a full disk, even for a privileged user.
    TempFolder folder;
    const std::string path = folder.File("layout.ckf");
    WriteFile(path, "old layout");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileWriteResult result = SaveFileAtomically(path, std::string(1000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Reason.empty());
    EXPECT_EQ(ReadFile(path), "old layout");
    EXPECT_EQ(folder.Listing(), "layout.ckf ");
}

// Saves as an unprivileged user: in a child process when running as root, since file and folder
// permissions do not bind root. The reason of a failure comes back through a pipe.
bool SaveAsUnprivilegedUser(const std::string& path, const std::string& bytes,
                            std::string* reason = nullptr) {
    if (::geteuid() != 0) {
        const FileWriteResult result = SaveFileAtomically(path, bytes);
        if (reason != nullptr)
            *reason = result.Reason;
        return result.Ok;
    }
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        const FileWriteResult result =
            dropped ? SaveFileAtomically(path, bytes) : FileWriteResult{false, "setuid failed"};
        const ssize_t ignored = ::write(fds[1], result.Reason.data(), result.Reason.size());
        (void)ignored;
        ::_exit(result.Ok ? 0 : 1);
    }
    ::close(fds[1]);
    std::string message;
    char buffer[256];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<size_t>(got));
    ::close(fds[0]);
    if (reason != nullptr)
        *reason = message;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SaveFileAtomically, ReadOnlyFolderFailsWithTheOldFileIntact) {
    TempFolder folder;
    const std::string path = folder.File("layout.ckf");
    WriteFile(path, "old layout");
    ::chmod(path.c_str(), 0666);
    ::chmod(folder.Path().c_str(), 0555);
    const bool saved = SaveAsUnprivilegedUser(path, "new layout");
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFile(path), "old layout");
    EXPECT_EQ(folder.Listing(), "layout.ckf ");
}

// A file the user may not write is not replaced, though the folder would allow the rename.
TEST(SaveFileAtomically, WriteProtectedFileIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder.File("ro.bmp");
    WriteFile(path, "old picture");
    ::chmod(path.c_str(), 0444);
    ::chmod(folder.Path().c_str(), 0777);
    std::string reason;
    const bool saved = SaveAsUnprivilegedUser(path, "new picture", &reason);
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_FALSE(saved);
    EXPECT_NE(reason.find("cannot write"), std::string::npos) << reason;
    EXPECT_NE(reason.find("ro.bmp"), std::string::npos) << reason;
    EXPECT_EQ(ReadFile(path), "old picture");
    EXPECT_EQ(folder.Listing(), "ro.bmp ");

    // A file the user may write is still replaced whole.
    ::chmod(path.c_str(), 0666);
    ::chmod(folder.Path().c_str(), 0777);
    EXPECT_TRUE(SaveAsUnprivilegedUser(path, "new picture"));
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(ReadFile(path), "new picture");
}

}  // namespace
}  // namespace marlo
