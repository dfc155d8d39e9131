/*
 * Keeps timestamped copies of the keyboard's layout in a per-user backup folder. A name is a stamp
 * "YYYYMMDD-HHMMSS", an optional Z (UTC, else local time), an optional "-counter" and ".ckf".
 * Parsing turns names into a time and counter so the listing runs oldest first. Saving reuses the
 * newest backup when it holds the same values. Otherwise it writes a file under a free name, then
 * deletes the oldest files beyond the number to keep.
 */
#include "files/keyboard_backups.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <tuple>

#include "files/layout_file.h"
#include "model/scale.h"
#include "model/user_text.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;

constexpr size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
constexpr char kUtcMark = 'Z';
constexpr std::string_view kBackupExtension = ".ckf";
// Five digits at most keeps Number within int range.
constexpr size_t kMaxCounterDigits = 5;

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// Callers pass only digits already checked by AllDigits, at most five of them.
int Number(std::string_view digits) {
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// Where a backup's name puts it among the others: its time, then its same-second counter (none
// counts as 1).
struct BackupOrder {
    std::time_t Time = 0;
    int Counter = 1;
};

// The seconds since the epoch of "YYYYMMDD-HHMMSS" read as UTC or as local time.
std::optional<std::time_t> StampTime(std::string_view stamp, bool utc) {
    // Shape is checked before any number is read: eight digits, a dash at index 8, six digits.
    if (stamp.size() != kStampLength || stamp[8] != '-' || !AllDigits(stamp.substr(0, 8)) ||
        !AllDigits(stamp.substr(9)))
        return std::nullopt;
    const int year = Number(stamp.substr(0, 4));
    const auto month = static_cast<unsigned>(Number(stamp.substr(4, 2)));
    const auto day = static_cast<unsigned>(Number(stamp.substr(6, 2)));
    const int hour = Number(stamp.substr(9, 2));
    const int minute = Number(stamp.substr(11, 2));
    const int second = Number(stamp.substr(13, 2));
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    // date.ok() rejects days such as February 30, and second 60 lets a leap second through.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    // A UTC stamp is summed from days since the epoch plus the time of day, whatever the local
    // zone. For example, a Z stamp one day and one minute past the epoch gives 86460.
    if (utc) {
        const std::chrono::sys_seconds time =
            std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
            std::chrono::seconds{second};
        return static_cast<std::time_t>(time.time_since_epoch().count());
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = static_cast<int>(month) - 1;
    local.tm_mday = static_cast<int>(day);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // summer time or not as the zone's rules say for that date
    // mktime normalises the fields and returns -1 for a time it cannot represent, which counts as
    // unreadable.
    const std::time_t time = std::mktime(&local);
    if (time == static_cast<std::time_t>(-1))
        return std::nullopt;
    return time;
}

// A name ending "Z-3.ckf" gets counter 3, and one ending "Z.ckf" gets counter 1. Names without the
// .ckf extension, or too short for stamp plus extension, are not backups.
std::optional<BackupOrder> ParseBackupName(std::string_view name) {
    if (name.size() < kStampLength + kBackupExtension.size() ||
        name.substr(name.size() - kBackupExtension.size()) != kBackupExtension)
        return std::nullopt;
    // What lies between the stamp and ".ckf" must be empty, "Z", "-N" or "Z-N"; anything else is
    // refused below.
    std::string_view rest =
        name.substr(kStampLength, name.size() - kBackupExtension.size() - kStampLength);
    const bool utc = !rest.empty() && rest.front() == kUtcMark;
    if (utc)
        rest.remove_prefix(1);
    BackupOrder order;
    if (!rest.empty()) {
        if (rest.front() != '-' || rest.size() - 1 > kMaxCounterDigits ||
            !AllDigits(rest.substr(1)))
            return std::nullopt;
        order.Counter = Number(rest.substr(1));
    }
    const std::optional<std::time_t> time = StampTime(name.substr(0, kStampLength), utc);
    if (!time)
        return std::nullopt;
    order.Time = *time;
    return order;
}

// Compares only position, size, key value and beep fields, plus the touch settings. Labels,
// colours and pictures are ignored, so a backup differing only in those counts as the same.
bool SameKeyboardValues(const KeyTable& a, const KeyboardSettings& as, const KeyTable& b,
                        const KeyboardSettings& bs) {
    if (as.TouchDelay != bs.TouchDelay || as.TouchSensitivity != bs.TouchSensitivity)
        return false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyInfo& x = a[slot];
        const KeyInfo& y = b[slot];
        if (x.X != y.X || x.Y != y.Y || x.Width != y.Width || x.Height != y.Height ||
            x.Modify != y.Modify || x.Keycode != y.Keycode || x.BeepPitch != y.BeepPitch ||
            x.BeepDuration != y.BeepDuration)
            return false;
    }
    return true;
}

}  // namespace

// Only absolute values are used, and XDG_DATA_HOME wins over HOME. An empty result makes
// SaveKeyboardBackup fail with its no-folder reason.
std::string BackupFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
        return (fs::path(xdgDataHome) / "marlo-utility" / "backups").generic_string();
    if (home != nullptr && home[0] == '/')
        return (fs::path(home) / ".local" / "share" / "marlo-utility" / "backups").generic_string();
    return {};
}

// Always formats in UTC with the Z mark, so a new name means the same time in any zone.
std::string BackupFileName(std::time_t now) {
    const std::chrono::sys_seconds time{std::chrono::seconds{now}};
    const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    char name[40];
    std::snprintf(name, sizeof name, "%04d%02u%02u-%02d%02d%02d%c%s", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), kUtcMark, kBackupExtension.data());
    return name;
}

std::optional<std::time_t> BackupTime(const std::string& fileName) {
    const std::optional<BackupOrder> order = ParseBackupName(fileName);
    if (!order)
        return std::nullopt;
    return order->Time;
}

std::vector<std::string> BackupFiles(const std::string& folder) {
    struct Found {
        BackupOrder Order;
        std::string Name;
        std::string Path;
    };
    std::vector<Found> found;
    std::error_code error;
    // Listing stops quietly at the first error, so an unreadable folder gives an empty or partial
    // list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (const auto order = ParseBackupName(name); order && it->is_regular_file(error))
            found.push_back({*order, std::move(name), it->path().string()});
    }
    // Sorting by parsed time rather than by name puts local and UTC stamps in true order. The
    // counter, then the name, break ties.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.Order.Time, a.Order.Counter, a.Name) <
               std::tie(b.Order.Time, b.Order.Counter, b.Name);
    });
    std::vector<std::string> paths;
    for (Found& entry : found)
        paths.push_back(std::move(entry.Path));
    return paths;
}

std::optional<std::string> NewestBackup(const std::string& folder) {
    std::vector<std::string> files = BackupFiles(folder);
    if (files.empty())
        return std::nullopt;
    return files.back();
}

BackupOutcome SaveKeyboardBackup(const std::string& folder, const KeyTable& table,
                                 const KeyboardSettings& settings, std::time_t now, size_t keep) {
    BackupOutcome outcome;
    if (folder.empty()) {
        outcome.Reason = Tr("no folder for backups (neither XDG_DATA_HOME nor HOME is set)");
        return outcome;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        outcome.Reason = folder + ": " + error.message();
        return outcome;
    }
    if (const auto newest = NewestBackup(folder)) {
        // The newest backup is opened with a fixed scale and the current settings. If it cannot be
        // read, a new backup is written.
        const LayoutOpenResult held = OpenLayoutFile(*newest, ComputeScale(1150, 698), settings);
        // Matching values mean nothing new is written: Ok, with the existing path and Saved left
        // false.
        if (held.Ok && SameKeyboardValues(held.Table, held.Settings, table, settings)) {
            outcome.Ok = true;
            outcome.Path = *newest;
            return outcome;
        }
    }
    const std::string name = BackupFileName(now);
    const std::string stamp = name.substr(0, name.size() - kBackupExtension.size());
    fs::path path = fs::path(folder) / name;
    // A same-second clash tries "-2", "-3" and so on while the name exists. An error from exists
    // ends the search.
    for (int counter = 2; fs::exists(path, error) && counter < 1000; ++counter)
        path = fs::path(folder) /
               (stamp + "-" + std::to_string(counter) + std::string(kBackupExtension));
    const LayoutSaveResult saved = SaveLayoutFile(path.string(), table, settings);
    if (!saved.Ok) {
        outcome.Reason = path.string() + ": " + saved.Reason;
        return outcome;
    }
    outcome.Ok = true;
    outcome.Saved = true;
    outcome.Path = path.string();
    const std::vector<std::string> files = BackupFiles(folder);
    // Removes the oldest files until keep remain, the new one counted among them. Failed removals
    // are ignored.
    for (size_t i = 0; i + keep < files.size(); ++i)
        fs::remove(files[i], error);
    return outcome;
}

}  // namespace marlo
