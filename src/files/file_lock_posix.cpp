/*
 * Takes exclusive, non-blocking flock locks on descriptors opened read-write and close-on-exec.
 * After locking, it checks that the path still names the locked file. A unique lock file is made
 * and locked under a hidden dotted name and then renamed into place. Folders are made one path
 * prefix at a time.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_lock.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// True while the descriptor still stands for the file at the path (nobody unlinked or replaced it).
bool SameFile(int fd, const std::string& path) {
    // Device and inode together identify the file; if either stat fails, for example because the
    // path is gone, the descriptor counts as a different file.
    struct stat byFd {};
    struct stat byPath {};
    return ::fstat(fd, &byFd) == 0 && ::stat(path.c_str(), &byPath) == 0 &&
           byFd.st_dev == byPath.st_dev && byFd.st_ino == byPath.st_ino;
}

int TryLock(const std::string& path, int openFlags) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | openFlags, 0600);
    if (fd < 0)
        return -1;
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. The check afterwards
    // drops a lock won on a file that was unlinked or replaced between open and flock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

void FileLock::CloseSystemHandle(std::intptr_t handle) {
    ::close(static_cast<int>(handle));
}

FileLock FileLock::Take(const std::string& path) {
    return FileLock(TryLock(path, 0));
}

FileLock FileLock::Create(const std::string& path) {
    return FileLock(TryLock(path, O_CREAT | O_EXCL));
}

FileLock FileLock::CreateUnique(const std::string& folder, const std::string& prefix,
                                const std::string& suffix, std::string& path, std::string& reason) {
    // Made and locked under a name no claimer looks at, then renamed: a lock file is never seen
    // unlocked while its holder lives.
    const std::string stem = prefix + std::to_string(::getpid()) + "-";
    std::string temp = folder + "/." + stem + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        reason = Tr("cannot create a file in \"%1\": %2", folder, std::strerror(errno));
        return FileLock();
    }
    // mkostemp overwrote the six X's in place, so the last six characters are the unique part.
    const std::string unique = temp.substr(temp.size() - 6);
    const std::string named = folder + "/" + stem + unique + suffix;
    // On either failure the hidden file is unlinked and its descriptor closed, so nothing is left
    // behind.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(temp.c_str(), named.c_str()) != 0) {
        reason = Tr("cannot lock \"%1\": %2", named, std::strerror(errno));
        ::unlink(temp.c_str());
        ::close(fd);
        return FileLock();
    }
    path = named;
    return FileLock(fd);
}

bool MakePrivateFolders(const std::string& folder, std::string& reason) {
    // Searching from index 1 keeps a leading slash from giving an empty first part. EEXIST is
    // accepted, so parents that already exist pass.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = Tr("cannot create \"%1\": %2", folder, std::strerror(errno));
            return false;
        }
        if (slash == std::string::npos)
            break;
    }
    // An existing non-folder also gives EEXIST above, so only this stat proves a folder. ENOTDIR
    // is reported when errno is zero.
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    reason = Tr("cannot create \"%1\": %2", folder, std::strerror(errno != 0 ? errno : ENOTDIR));
    return false;
}

}  // namespace marlo
