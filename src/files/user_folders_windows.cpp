/*
 * Finds the program's per-user folders on Windows through the shell's Known Folders. Roaming
 * application data holds backups, and local application data holds recovery copies.
 */
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "files/user_folders.h"
#include "files/windows_text.h"

namespace marlo {
namespace {

// The program's folder under a Known Folder ("C:\Users\ann\AppData\Roaming\marlo-utility").
std::string ProgramFolderIn(REFKNOWNFOLDERID id) {
    PWSTR folder = nullptr;
    std::string result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &folder)) && folder != nullptr)
        result = WideToUtf8(folder);
    // Freed on every path; the shell may allocate the buffer even when the call fails.
    CoTaskMemFree(folder);
    if (result.empty())
        return {};
    // Cuts trailing separators but never below three characters, so a drive root such as "C:\"
    // keeps its backslash.
    while (result.size() > 3 && (result.back() == '\\' || result.back() == '/'))
        result.pop_back();
    return result + "\\marlo-utility";
}

}  // namespace

std::string DefaultBackupFolder() {
    const std::string folder = ProgramFolderIn(FOLDERID_RoamingAppData);
    return folder.empty() ? folder : folder + "\\backups";
}

std::string RecoveryFolder() {
    return ProgramFolderIn(FOLDERID_LocalAppData);
}

}  // namespace marlo
