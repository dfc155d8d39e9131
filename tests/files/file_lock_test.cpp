/*
 * Tests FileLock, a lock held through a file. Create makes a new file and locks it, and it fails
 * if the name is taken. Take locks a file that already exists and nobody holds, and Release ends
 * the hold; a moved lock carries the hold with it. CreateUnique picks a fresh name in a folder and
 * reports the path, or a reason that names the folder. MakePrivateFolders creates a folder
 * together with its parents.
 */
#include "files/file_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace marlo {
namespace {

// A lock is held by one holder at a time, even two holders in one process, and ends with its
// holder; the holder may remove the file while it holds it.
TEST(FileLock, OneHolderAtATime) {
    test::TempFolder folder;
    const std::string path = folder.File("window.lock");
    FileLock first = FileLock::Create(path);
    ASSERT_TRUE(first.Held());
    // Create refuses an existing name; Take refuses a file that is held, even by another lock in
    // the same process.
    EXPECT_FALSE(FileLock::Create(path).Held()) << "the name is taken";
    EXPECT_FALSE(FileLock::Take(path).Held()) << "someone holds it";

    first.Release();
    FileLock second = FileLock::Take(path);
    ASSERT_TRUE(second.Held()) << "a lock nobody holds can be taken";
    // Moving hands the hold over: the moved-from lock no longer holds anything.
    FileLock moved = std::move(second);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(moved.Held());
    EXPECT_FALSE(FileLock::Take(path).Held());

    std::error_code error;
    // The holder may remove the file; once it has released the lock, Take fails because there is
    // no file left to lock.
    EXPECT_TRUE(std::filesystem::remove(path, error)) << error.message();
    moved.Release();
    EXPECT_FALSE(FileLock::Take(path).Held()) << "a removed file cannot be locked";
}

TEST(FileLock, UniqueFilesHaveTheirOwnNames) {
    test::TempFolder folder;
    std::set<std::string> names;
    std::vector<FileLock> locks;
    for (int i = 0; i < 5; ++i) {
        std::string path;
        std::string reason;
        locks.push_back(
            FileLock::CreateUnique(folder.Path().string(), "window-", ".lock", path, reason));
        ASSERT_TRUE(locks.back().Held()) << reason;
        const std::string name = std::filesystem::path(path).filename().string();
        EXPECT_TRUE(name.starts_with("window-") && name.ends_with(".lock")) << name;
        // Each unique file is held as soon as it is made, so Take on it fails.
        EXPECT_FALSE(FileLock::Take(path).Held()) << name;
        names.insert(name);
    }
    // Five calls in one folder produced five different names.
    EXPECT_EQ(names.size(), 5u);

    std::string path;
    std::string reason;
    EXPECT_FALSE(
        FileLock::CreateUnique(folder.File("missing"), "window-", ".lock", path, reason).Held());
    EXPECT_NE(reason.find("missing"), std::string::npos) << reason;
}

TEST(FileLock, PrivateFoldersAreMadeWithTheirParents) {
    test::TempFolder folder;
    std::string reason;
    EXPECT_TRUE(MakePrivateFolders(folder.File("a/b/c"), reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "a" / "b" / "c"));
    // Calling it again on an existing folder still succeeds.
    EXPECT_TRUE(MakePrivateFolders(folder.File("a/b/c"), reason)) << "already there";

    test::WriteFile(folder.File("file"), "x");
    // A path that is an ordinary file is refused, and the reason names it.
    EXPECT_FALSE(MakePrivateFolders(folder.File("file"), reason));
    EXPECT_NE(reason.find("file"), std::string::npos) << reason;
}

}  // namespace
}  // namespace marlo
