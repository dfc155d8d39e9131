#include "files/file_io.h"
#include "files/file_io_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "model/user_text.h"

namespace marlo {
namespace {

// sentence: a marked text with the path as %1 and the system's reason as %2.
std::string Failure(const char* sentence, const std::string& path, int error) {
    return Tr(sentence, path, std::strerror(error));
}

// Closes the descriptor when it goes out of scope unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new, empty file beside the target, created with 0666 so that the kernel applies the umask
// (and a folder's default ACL) itself: reading the umask means setting it, which would race with
// files other threads create. Returns the descriptor and fills temp with its name.
int CreateTempBeside(const std::string& folder, const std::string& name, std::string& temp) {
    static std::atomic<uint32_t> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(
            suffix, sizeof suffix, ".%d.%u.%08x", static_cast<int>(::getpid()),
            counter.fetch_add(1),
            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        temp = folder + "/." + name + suffix;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The path a save replaces: the file a symbolic link points to, else the path itself.
std::string SaveTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;  // a dangling link is replaced like any other name
    std::string target = resolved;
    std::free(resolved);
    return target;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, size_t maxBytes) {
    FileReadResult result;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        result.Reason = Failure(TrNoop("cannot open \"%1\": %2"), path, errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            result.Reason = Failure(TrNoop("cannot read \"%1\": %2"), path, EISDIR);
            return result;
        }
        if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > maxBytes) {
            result.Reason = TooLargeReason(path, maxBytes);
            return result;
        }
        if (S_ISREG(info.st_mode))
            result.bytes.reserve(static_cast<size_t>(info.st_size));
    }
    int error = 0;
    const auto readSome = [&](char* buffer, size_t size) -> std::optional<size_t> {
        for (;;) {
            const ssize_t got = ::read(fd.Get(), buffer, size);
            if (got >= 0)
                return static_cast<size_t>(got);
            if (errno != EINTR) {
                error = errno;
                return std::nullopt;
            }
        }
    };
    ReadToEnd(
        path, maxBytes, readSome,
        [&] { return Failure(TrNoop("cannot read \"%1\": %2"), path, error); }, result);
    return result;
}

FileWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes,
                                    bool waitForDisk) {
    FileWriteResult result;
    const std::string target = SaveTarget(path);
    // The rename would replace a file the user may not write: refuse it as an in-place write would.
    if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT) {
        result.Reason = Failure(TrNoop("cannot write \"%1\": %2"), target, errno);
        return result;
    }
    const std::string folder = FolderOf(target);
    std::string temp;
    FileDescriptor fd(CreateTempBeside(folder, NameOf(target), temp));
    if (fd.Get() < 0) {
        result.Reason = Failure(TrNoop("cannot create a file in \"%1\": %2"), folder, errno);
        return result;
    }

    // An existing file keeps its own mode; a new one has the mode it was created with.
    struct stat existing {};
    const bool keepMode = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

    const char* step = nullptr;
    if (!WriteAll(fd.Get(), bytes))
        step = TrNoop("cannot write \"%1\": %2");
    else if (keepMode && ::fchmod(fd.Get(), existing.st_mode & 07777) != 0)
        step = TrNoop("cannot set the permissions of \"%1\": %2");
    else if (waitForDisk && ::fsync(fd.Get()) != 0)
        step = TrNoop("cannot flush \"%1\": %2");
    if (step == nullptr && ::close(fd.Release()) != 0)
        step = TrNoop("cannot write \"%1\": %2");
    if (step == nullptr && ::rename(temp.c_str(), target.c_str()) != 0)
        step = TrNoop("cannot replace \"%1\": %2");
    if (step != nullptr) {
        const int error = errno;
        ::unlink(temp.c_str());
        result.Reason = Failure(step, target, error);
        return result;
    }

    // Make the rename itself durable; the new file is complete either way, so this is best effort.
    if (waitForDisk) {
        FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.Get() >= 0)
            ::fsync(dir.Get());
    }
    result.Ok = true;
    return result;
}

}  // namespace marlo
