/*
 * Tests the keyboard backup files. BackupFolder picks the folder from a data-home value and a home
 * folder, and BackupFileName names a backup by its UTC time. SaveKeyboardBackup writes a backup of
 * a key table, skips it when the values match the newest backup, and prunes the folder down to a
 * kept count. BackupFiles lists the backups oldest first, and NewestBackup names the last one. The
 * time is passed in to each call, so the tests control names and order.
 */
#include "files/keyboard_backups.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "keyboard_backup_fixtures.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using test::Name;
using test::OneKey;

TEST(KeyboardBackups, FolderFollowsXdgDataHome) {
    EXPECT_EQ(BackupFolder("/x/data", "/home/u"), "/x/data/marlo-utility/backups");
    EXPECT_EQ(BackupFolder(nullptr, "/home/u"), "/home/u/.local/share/marlo-utility/backups");
    // A relative data home is ignored like a missing one, and with no home and an empty data home
    // there is no folder at all.
    EXPECT_EQ(BackupFolder("relative", "/home/u"), "/home/u/.local/share/marlo-utility/backups");
    EXPECT_EQ(BackupFolder("", nullptr), "");
}

TEST(KeyboardBackups, NamedByTimeSkippedWhenUnchangedAndPruned) {
    test::TempFolder temp;
    const std::string folder = temp.File("backups");
    const std::time_t t0 = 1798000000;
    const std::string first = BackupFileName(t0);
    ASSERT_EQ(first, "20261223-042640Z.ckf");

    BackupOutcome a = SaveKeyboardBackup(folder, OneKey(1), KeyboardSettings{}, t0, 3);
    ASSERT_TRUE(a.Ok) << a.Reason;
    EXPECT_TRUE(a.Saved);
    EXPECT_EQ(Name(a.Path), first);

    // The same keyboard values again: nothing new, the newest backup is named.
    KeyboardSettings sameValues;
    // BackgroundColor differs but is not part of what a backup compares, so no new file is
    // written.
    sameValues.BackgroundColor = 0x123456;  // not stored in the keyboard
    BackupOutcome same = SaveKeyboardBackup(folder, OneKey(1), sameValues, t0 + 5, 3);
    EXPECT_TRUE(same.Ok);
    EXPECT_FALSE(same.Saved);
    EXPECT_EQ(same.Path, a.Path);

    // Same second, other values: a counter keeps both, and it sorts after the first.
    BackupOutcome b = SaveKeyboardBackup(folder, OneKey(2), KeyboardSettings{}, t0, 3);
    EXPECT_EQ(Name(b.Path), "20261223-042640Z-2.ckf");
    EXPECT_EQ(NewestBackup(folder), b.Path);

    // A file that is not a backup must survive pruning.
    test::WriteFile(temp.File("backups/notes.txt"), "kept");
    for (int i = 3; i <= 6; ++i)
        ASSERT_TRUE(SaveKeyboardBackup(folder, OneKey(i), KeyboardSettings{}, t0 + i, 3).Saved);
    const std::vector<std::string> kept = BackupFiles(folder);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(Name(kept[0]), BackupFileName(t0 + 4));
    EXPECT_EQ(Name(kept[2]), BackupFileName(t0 + 6));
    EXPECT_TRUE(std::filesystem::exists(temp.File("backups/notes.txt")));
}

TEST(KeyboardBackups, AFolderThatCannotBeMadeIsAFailureWithTheReason) {
    test::TempFolder temp;
    test::WriteFile(temp.File("file"), "x");
    const BackupOutcome r =
        SaveKeyboardBackup(temp.File("file") + "/backups", OneKey(1), KeyboardSettings{}, 0);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Reason.find("file/backups"), std::string::npos) << r.Reason;
    // An empty folder, as BackupFolder gives without a home, is a failure.
    EXPECT_FALSE(SaveKeyboardBackup("", OneKey(1), KeyboardSettings{}, 0).Ok);
}

}  // namespace
}  // namespace marlo
