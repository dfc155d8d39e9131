#include <windows.h>

#include <random>

#include "files/file_lock.h"
#include "files/windows_text.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// Nobody else may open the file while the handle is open; the holder may still delete it (the
// name goes at once, the file with the handle).
std::intptr_t OpenLocked(const std::string& path, DWORD disposition) {
    const HANDLE handle =
        CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE,
                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return reinterpret_cast<std::intptr_t>(handle);
}

}  // namespace

void FileLock::CloseSystemHandle(std::intptr_t handle) {
    CloseHandle(reinterpret_cast<HANDLE>(handle));
}

FileLock FileLock::Take(const std::string& path) {
    return FileLock(OpenLocked(path, OPEN_EXISTING));
}

FileLock FileLock::Create(const std::string& path) {
    return FileLock(OpenLocked(path, CREATE_NEW));
}

FileLock FileLock::CreateUnique(const std::string& folder, const std::string& prefix,
                                const std::string& suffix, std::string& path, std::string& reason) {
    // Created under its final name: the handle is the lock, so there is no moment unlocked.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    const std::string stem = folder + "/" + prefix + std::to_string(GetCurrentProcessId()) + "-";
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        std::string unique;
        for (int i = 0; i < 6; ++i)
            unique += kLetters[pick(random)];
        const std::string named = stem + unique + suffix;
        FileLock lock(OpenLocked(named, CREATE_NEW));
        if (lock.Held()) {
            path = named;
            return lock;
        }
        error = GetLastError();
    }
    reason = Tr("cannot create a file in \"%1\": %2", folder, WindowsErrorText(error));
    return FileLock();
}

bool MakePrivateFolders(const std::string& folder, std::string& reason) {
    // The user's own profile folders are private already; new folders inherit that.
    const std::wstring wide = Utf8ToWide(folder);
    for (size_t separator = wide.find_first_of(L"\\/", 3);;
         separator = wide.find_first_of(L"\\/", separator + 1)) {
        const std::wstring part = wide.substr(0, separator);
        if (!part.empty() && !CreateDirectoryW(part.c_str(), nullptr) &&
            GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_ACCESS_DENIED) {
            reason = Tr("cannot create \"%1\": %2", folder, WindowsErrorText(GetLastError()));
            return false;
        }
        if (separator == std::wstring::npos)
            break;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return true;
    reason = Tr(
        "cannot create \"%1\": %2", folder,
        WindowsErrorText(attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_DIRECTORY));
    return false;
}

}  // namespace marlo
