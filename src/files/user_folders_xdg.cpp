/*
 * Finds the per-user folders from the XDG and HOME environment variables, read at each call.
 */
#include <cstdlib>

#include "files/keyboard_backups.h"
#include "files/recovery_copy.h"
#include "files/user_folders.h"

namespace marlo {

std::string DefaultBackupFolder() {
    return BackupFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string RecoveryFolder() {
    return RecoveryFolderFor(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

}  // namespace marlo
