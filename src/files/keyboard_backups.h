#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "files/user_folders.h"
#include "model/backup_outcome.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"

namespace marlo {

inline constexpr size_t kKeptBackups = 50;

// The folder the keyboard's configurations are copied to before a write, on Linux:
// $XDG_DATA_HOME/marlo-utility/backups, else ~/.local/share/marlo-utility/backups; empty when
// neither variable gives an absolute folder. DefaultBackupFolder (user_folders.h) is this
// system's.
std::string BackupFolder(const char* xdgDataHome, const char* home);

// "YYYYMMDD-HHMMSSZ.ckf" in UTC, so the names keep their order when the clocks change.
std::string BackupFileName(std::time_t now);

// When the backup of that file name was taken: "YYYYMMDD-HHMMSSZ" is UTC; the older
// "YYYYMMDD-HHMMSS" is local time, taken in this machine's time zone with the summer time rule of
// that date (in the hour the clocks repeat, the C library's choice of the two). An optional "-N"
// same-second counter may follow. Nothing for a name that is not a backup's.
std::optional<std::time_t> BackupTime(const std::string& fileName);

// The backups in the folder, oldest first by BackupTime, then by counter, then by name (other
// files are not backups and are left alone).
std::vector<std::string> BackupFiles(const std::string& folder);
std::optional<std::string> NewestBackup(const std::string& folder);

// Saves the configuration as a layout file named for `now`, unless the newest backup holds the
// same keyboard values (rectangles, key values, beeps, touch delay and sensitivity); then keeps the
// newest `keep` backups. Two backups in the same second get "-2", "-3"... after the time.
BackupOutcome SaveKeyboardBackup(const std::string& folder, const KeyTable& table,
                                 const KeyboardSettings& settings, std::time_t now,
                                 size_t keep = kKeptBackups);

}  // namespace marlo
