/*
 * Replaces a file by writing to a fresh temporary name beside it, flushing it and renaming it over
 * the target, so the target holds either the old bytes or the new ones.
 */
#include "canvas/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace marlo {
namespace {

std::string TemporaryNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    // The process id and a per-process counter keep two writers, in this process or another, from
    // choosing the same temporary name.
    return path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

std::string ErrorText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& reason) {
    if (path.empty()) {
        reason = "no file name";
        return false;
    }
    struct stat existing {};
    const bool exists = stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        reason = "the name is a folder";
        return false;
    }
    const std::string temporary = TemporaryNameFor(path);
    // O_EXCL makes open fail rather than reuse a file that already has the temporary name.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = ErrorText("cannot create the file");
        return false;
    }
    bool ok = true;
    size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        // A write cut short by a signal is retried; a zero-byte write counts as failure so the
        // loop cannot spin forever.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            reason = ErrorText("cannot write the file");
            ok = false;
        } else {
            written += static_cast<size_t>(n);
        }
    }
    // Keep an existing file's permissions; where that fails the defaults will do.
    if (ok && exists)
        static_cast<void>(fchmod(fd, existing.st_mode & 07777));
    // Flushed before the rename so the name never points at data still held only in memory.
    if (ok && fsync(fd) != 0) {
        reason = ErrorText("cannot flush the file");
        ok = false;
    }
    // A close error is reported only when nothing failed before, so the first reason is the one
    // kept.
    if (close(fd) != 0 && ok) {
        reason = ErrorText("cannot close the file");
        ok = false;
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
        reason = ErrorText("cannot replace the file");
        ok = false;
    }
    // On any failure the temporary is removed and the target is left as it was.
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}

}  // namespace marlo
