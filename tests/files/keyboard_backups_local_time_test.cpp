// Backups named in local time by earlier versions, which ran on Linux only: their time is read
// in the machine's time zone with its summer time rule, given here as a POSIX TZ text.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/keyboard_backups.h"
#include "keyboard_backup_fixtures.h"
#include "temp_folder.h"
#include "time_zone.h"

namespace marlo {
namespace {

using test::Name;
using test::OneKey;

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

}  // namespace
}  // namespace marlo
