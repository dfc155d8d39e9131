#include "files/keyboard_backups.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "files/layout_file.h"
#include "model/scale.h"
#include "model/user_text.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;

constexpr size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

// The order of a backup's name: its time, then its same-second counter (none = 1); nothing for a
// name that is not a backup's.
std::optional<std::pair<std::string, int>> BackupOrder(const std::string& name) {
    if (name.size() < kStampLength + 4 || name.substr(name.size() - 4) != ".ckf")
        return std::nullopt;
    const std::string stamp = name.substr(0, kStampLength);
    for (size_t i = 0; i < kStampLength; ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(stamp[i])) != 0;
        if (i == 8 ? stamp[i] != '-' : !digit)
            return std::nullopt;
    }
    const std::string rest = name.substr(kStampLength, name.size() - 4 - kStampLength);
    if (rest.empty())
        return std::make_pair(stamp, 1);
    if (rest.size() < 2 || rest.size() > 6 || rest[0] != '-' ||
        !std::all_of(rest.begin() + 1, rest.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return std::nullopt;
    return std::make_pair(stamp, std::atoi(rest.c_str() + 1));
}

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

std::string BackupFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
        return (fs::path(xdgDataHome) / "marlo-utility" / "backups").string();
    if (home != nullptr && home[0] == '/')
        return (fs::path(home) / ".local" / "share" / "marlo-utility" / "backups").string();
    return {};
}

std::string DefaultBackupFolder() {
    return BackupFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string BackupFileName(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char name[32];
    std::strftime(name, sizeof name, "%Y%m%d-%H%M%S.ckf", &local);
    return name;
}

std::vector<std::string> BackupFiles(const std::string& folder) {
    std::vector<std::pair<std::pair<std::string, int>, std::string>> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (const auto order = BackupOrder(name); order && it->is_regular_file(error))
            found.emplace_back(*order, it->path().string());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& entry : found)
        paths.push_back(std::move(entry.second));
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
        const LayoutOpenResult held = OpenLayoutFile(*newest, ComputeScale(1150, 698), settings);
        if (held.Ok && SameKeyboardValues(held.Table, held.Settings, table, settings)) {
            outcome.Ok = true;
            outcome.Path = *newest;
            return outcome;
        }
    }
    const std::string name = BackupFileName(now);
    fs::path path = fs::path(folder) / name;
    for (int counter = 2; fs::exists(path, error) && counter < 1000; ++counter)
        path = fs::path(folder) /
               (name.substr(0, kStampLength) + "-" + std::to_string(counter) + ".ckf");
    const LayoutSaveResult saved = SaveLayoutFile(path.string(), table, settings);
    if (!saved.Ok) {
        outcome.Reason = path.string() + ": " + saved.Reason;
        return outcome;
    }
    outcome.Ok = true;
    outcome.Saved = true;
    outcome.Path = path.string();
    const std::vector<std::string> files = BackupFiles(folder);
    for (size_t i = 0; i + keep < files.size(); ++i)
        fs::remove(files[i], error);
    return outcome;
}

}  // namespace marlo
