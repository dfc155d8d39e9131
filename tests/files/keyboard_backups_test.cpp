#include "files/keyboard_backups.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "temp_folder.h"
#include "time_zone.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

KeyTable OneKey(int x) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    SetKeyRect(table[0], kUnit, x, 5, 10, 10);
    return table;
}

std::string Name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

TEST(KeyboardBackups, FolderFollowsXdgDataHome) {
    EXPECT_EQ(BackupFolder("/x/data", "/home/u"), "/x/data/marlo-utility/backups");
    EXPECT_EQ(BackupFolder(nullptr, "/home/u"), "/home/u/.local/share/marlo-utility/backups");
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
    sameValues.BackgroundColor = 0x123456;  // not stored in the keyboard
    BackupOutcome same = SaveKeyboardBackup(folder, OneKey(1), sameValues, t0 + 5, 3);
    EXPECT_TRUE(same.Ok);
    EXPECT_FALSE(same.Saved);
    EXPECT_EQ(same.Path, a.Path);

    // Same second, other values: a counter keeps both, and it sorts after the first.
    BackupOutcome b = SaveKeyboardBackup(folder, OneKey(2), KeyboardSettings{}, t0, 3);
    EXPECT_EQ(Name(b.Path), "20261223-042640Z-2.ckf");
    EXPECT_EQ(NewestBackup(folder), b.Path);

    test::WriteFile(temp.File("backups/notes.txt"), "kept");
    for (int i = 3; i <= 6; ++i)
        ASSERT_TRUE(SaveKeyboardBackup(folder, OneKey(i), KeyboardSettings{}, t0 + i, 3).Saved);
    const std::vector<std::string> kept = BackupFiles(folder);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(Name(kept[0]), BackupFileName(t0 + 4));
    EXPECT_EQ(Name(kept[2]), BackupFileName(t0 + 6));
    EXPECT_TRUE(std::filesystem::exists(temp.File("backups/notes.txt")));
}

// Central European time without a zone database: summer time from the last Sunday of March,
// 02:00, to the last Sunday of October, 03:00.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(KeyboardBackups, NamesAreReadAsUtcOrAsTheOlderLocalTime) {
    const test::TimeZone zone(kBerlin);
    struct Case {
        const char* name;
        std::optional<std::time_t> time;
    };
    const Case cases[] = {
        {"20241027-003000Z.ckf", 1729989000},
        {"20241027-003000Z-12.ckf", 1729989000},
        {"20000229-000000Z.ckf", 951782400},
        {"20240601-120000.ckf", 1717236000},  // local summer time: 10:00 UTC
        {"20240601-120000-2.ckf", 1717236000},
        {"20240101-120000.ckf", 1704106800},     // local winter time: 11:00 UTC
        {"20230229-000000Z.ckf", std::nullopt},  // no such day
        {"20240601-250000Z.ckf", std::nullopt},
        {"20240601-120000z.ckf", std::nullopt},
        {"20240601-120000Z-.ckf", std::nullopt},
        {"20240601-120000Z-123456.ckf", std::nullopt},
        {"20240601-120000Z.ckf.bak", std::nullopt},
        {"2024060-1120000Z.ckf", std::nullopt},
        {"notes.ckf", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BackupTime(c.name), c.time);
    }
}

// At the end of summer time the local clock repeats an hour: two backups 40 minutes apart had
// local names in the wrong order. UTC names keep the order, and the older local names are put
// among them by the time they stand for.
TEST(KeyboardBackups, NewestAndPruningFollowTheTimeAcrossTheClockChange) {
    const test::TimeZone zone(kBerlin);
    test::TempFolder temp;
    const std::string folder = temp.File("backups");
    const std::time_t firstPass = 1729989000;         // 02:30 summer time, 00:30 UTC
    const std::time_t secondPass = firstPass + 2400;  // 02:10 winter time, 01:10 UTC
    ASSERT_TRUE(SaveKeyboardBackup(folder, OneKey(1), KeyboardSettings{}, firstPass, 3).Saved);
    const BackupOutcome later =
        SaveKeyboardBackup(folder, OneKey(2), KeyboardSettings{}, secondPass, 3);
    ASSERT_TRUE(later.Saved);
    EXPECT_EQ(NewestBackup(folder), later.Path);

    // A backup from before the upgrade, named in local time: 12:00 summer time is 10:00 UTC, so
    // it is older than an 11:00 UTC one although its name sorts after it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    test::WriteFile(temp.File("backups/20240601-120000.ckf"), "");
    test::WriteFile(temp.File("backups/20240601-110000Z.ckf"), "");
    test::WriteFile(temp.File("backups/20240601-093000Z.ckf"), "");
    std::vector<std::string> names;
    for (const std::string& path : BackupFiles(folder))
        names.push_back(Name(path));
    EXPECT_EQ(names, (std::vector<std::string>{"20240601-093000Z.ckf", "20240601-120000.ckf",
                                               "20240601-110000Z.ckf"}));
    // Pruning to two drops the oldest by time, not by name.
    ASSERT_TRUE(SaveKeyboardBackup(folder, OneKey(3), KeyboardSettings{}, 1717240000, 2).Saved);
    names.clear();
    for (const std::string& path : BackupFiles(folder))
        names.push_back(Name(path));
    EXPECT_EQ(names, (std::vector<std::string>{"20240601-110000Z.ckf", "20240601-110640Z.ckf"}));
}

TEST(KeyboardBackups, AFolderThatCannotBeMadeIsAFailureWithTheReason) {
    test::TempFolder temp;
    test::WriteFile(temp.File("file"), "x");
    const BackupOutcome r =
        SaveKeyboardBackup(temp.File("file") + "/backups", OneKey(1), KeyboardSettings{}, 0);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Reason.find("file/backups"), std::string::npos) << r.Reason;
    EXPECT_FALSE(SaveKeyboardBackup("", OneKey(1), KeyboardSettings{}, 0).Ok);
}

}  // namespace
}  // namespace marlo
