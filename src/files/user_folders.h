#pragma once

#include <string>

namespace marlo {

// The per-user folders the program keeps its files in, as this system names them. On Linux they
// follow the XDG base directories; on Windows the Known Folders (%APPDATA% for what roams with
// the user, %LOCALAPPDATA% for what belongs to this machine). Empty when the system names none;
// the callers then say so instead of writing anywhere else.

// Where keyboard configurations are copied before a write (…/marlo-utility/backups).
std::string DefaultBackupFolder();

// Where windows keep the copies of their unsaved work (…/marlo-utility).
std::string RecoveryFolder();

}  // namespace marlo
