#include "files/recovery_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "files/layout_format.h"
#include "files/layout_writer.h"
#include "model/user_text.h"

namespace marlo {

namespace {

constexpr std::string_view kNamePrefix = "window-";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kCopySuffix = ".ckf";
constexpr std::string_view kFolderName = "marlo-utility";
constexpr std::string_view kRecoverySection = "[Recovery]";
constexpr std::string_view kSourceFileName = "SourceFile=";
// A longer path is no path this system can open.
constexpr size_t kMaxSourceFileBytes = 4096;

std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F && byte != '%') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string CopyPathFor(const std::string& lockPath) {
    return lockPath.substr(0, lockPath.size() - kLockSuffix.size()) + std::string(kCopySuffix);
}

// Creates the folder and its missing parents, private to the user as the XDG folders are.
bool MakeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// True while the descriptor still stands for the file at the path (nobody unlinked or replaced it).
bool SameFile(int fd, const std::string& path) {
    struct stat byFd {};
    struct stat byPath {};
    return ::fstat(fd, &byFd) == 0 && ::stat(path.c_str(), &byPath) == 0 &&
           byFd.st_dev == byPath.st_dev && byFd.st_ino == byPath.st_ino;
}

// A lock nobody else holds, taken on the file at the path; -1 when it is held or gone.
int TryLock(const std::string& path, int openFlags) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | openFlags, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool Exists(const std::string& path, struct stat& info) {
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string RecoveryFolderFor(const char* xdgStateHome, const char* home) {
    const auto withoutEndSlashes = [](std::string path) {
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        return path == "/" ? std::string() : path;
    };
    std::string base;
    if (xdgStateHome != nullptr && xdgStateHome[0] == '/')
        base = withoutEndSlashes(xdgStateHome);
    else if (home != nullptr && home[0] == '/')
        base = withoutEndSlashes(home) + "/.local/state";
    else
        return {};
    return base + "/" + std::string(kFolderName);
}

std::string RecoveryFolder() {
    return RecoveryFolderFor(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::string RecoveryCopyBytes(const KeyTable& table, const KeyboardSettings& settings,
                              const std::string& sourceFile) {
    std::string bytes = WriteLayout(table, settings);
    if (!sourceFile.empty()) {
        bytes += kRecoverySection;
        bytes += kLayoutLineEnd;
        bytes += kSourceFileName;
        bytes += PercentEncoded(sourceFile);
        bytes += kLayoutLineEnd;
    }
    return bytes;
}

std::string RecoveredSourceFile(std::string_view bytes) {
    const std::string section =
        std::string(kLayoutLineEnd) + std::string(kRecoverySection) + std::string(kLayoutLineEnd);
    const size_t at = bytes.rfind(section);
    if (at == std::string_view::npos)
        return {};
    std::string_view line = bytes.substr(at + section.size());
    line = line.substr(0, line.find(kLayoutLineEnd));
    if (line.substr(0, kSourceFileName.size()) != kSourceFileName)
        return {};
    const std::optional<std::string> path = PercentDecoded(line.substr(kSourceFileName.size()));
    if (!path || path->size() > kMaxSourceFileBytes || path->find('\0') != std::string::npos)
        return {};
    return *path;
}

RecoveryCopy::RecoveryCopy(std::string folder) : folder_(std::move(folder)) {}

RecoveryCopy::~RecoveryCopy() {
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

bool RecoveryCopy::TakeName(std::string& reason) {
    if (lockFd_ >= 0)
        return true;
    if (folder_.empty()) {
        reason = Tr("no folder for recovery copies (HOME is not set)");
        return false;
    }
    if (!MakeFolders(folder_)) {
        reason = Tr("cannot create \"%1\": %2", folder_, std::strerror(errno));
        return false;
    }
    // Made and locked under a name no claimer looks at, then renamed: a lock file is never seen
    // unlocked while its window lives.
    const std::string stem = std::string(kNamePrefix) + std::to_string(::getpid()) + "-";
    std::string temp = folder_ + "/." + stem + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        reason = Tr("cannot create a file in \"%1\": %2", folder_, std::strerror(errno));
        return false;
    }
    const std::string unique = temp.substr(temp.size() - 6);
    const std::string lockPath = folder_ + "/" + stem + unique + std::string(kLockSuffix);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(temp.c_str(), lockPath.c_str()) != 0) {
        reason = Tr("cannot lock \"%1\": %2", lockPath, std::strerror(errno));
        ::unlink(temp.c_str());
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    lockPath_ = lockPath;
    copyPath_ = CopyPathFor(lockPath);
    return true;
}

FileWriteResult RecoveryCopy::Write(const KeyTable& table, const KeyboardSettings& settings,
                                    const std::string& sourceFile) {
    FileWriteResult result;
    if (!TakeName(result.Reason))
        return result;
    return SaveFileAtomically(copyPath_, RecoveryCopyBytes(table, settings, sourceFile));
}

void RecoveryCopy::Remove() {
    if (!copyPath_.empty())
        ::unlink(copyPath_.c_str());
}

void RecoveryCopy::Close() {
    if (lockFd_ < 0)
        return;
    Remove();
    ::unlink(lockPath_.c_str());
    ::close(lockFd_);
    lockFd_ = -1;
    copyPath_.clear();
    lockPath_.clear();
}

LeftRecoveryCopy::LeftRecoveryCopy(std::string copyPath, std::string lockPath, int lockFd,
                                   std::time_t writtenAt)
    : copyPath_(std::move(copyPath)),
      lockPath_(std::move(lockPath)),
      lockFd_(lockFd),
      writtenAt_(writtenAt) {}

LeftRecoveryCopy::LeftRecoveryCopy(LeftRecoveryCopy&& other) noexcept
    : copyPath_(std::move(other.copyPath_)),
      lockPath_(std::move(other.lockPath_)),
      lockFd_(std::exchange(other.lockFd_, -1)),
      writtenAt_(other.writtenAt_) {}

LeftRecoveryCopy& LeftRecoveryCopy::operator=(LeftRecoveryCopy&& other) noexcept {
    if (this != &other) {
        Release();
        copyPath_ = std::move(other.copyPath_);
        lockPath_ = std::move(other.lockPath_);
        lockFd_ = std::exchange(other.lockFd_, -1);
        writtenAt_ = other.writtenAt_;
    }
    return *this;
}

LeftRecoveryCopy::~LeftRecoveryCopy() {
    Release();
}

void LeftRecoveryCopy::Release() {
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = -1;
}

RecoveredWork LeftRecoveryCopy::Read(const Scale& scale,
                                     const KeyboardSettings& currentSettings) const {
    RecoveredWork work;
    work.writtenAt = writtenAt_;
    const FileReadResult file = ReadWholeFile(copyPath_, kMaxLayoutFileBytes);
    if (!file.Ok) {
        work.layout.Reason = file.Reason;
        return work;
    }
    work.layout = ReadLayout(file.bytes, scale, currentSettings);
    work.sourceFile = RecoveredSourceFile(file.bytes);
    return work;
}

void LeftRecoveryCopy::Discard() {
    if (lockFd_ < 0)
        return;
    ::unlink(copyPath_.c_str());
    ::unlink(lockPath_.c_str());
    Release();
}

std::optional<LeftRecoveryCopy> ClaimLeftRecoveryCopy(const std::string& folder) {
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (dir == nullptr)
        return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, kNamePrefix.size()) == kNamePrefix)
            names.emplace_back(name);
    }
    ::closedir(dir);

    std::optional<LeftRecoveryCopy> newest;
    struct timespec newestTime {};
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        std::string lockPath;
        int fd = -1;
        if (EndsWith(name, kLockSuffix)) {
            lockPath = path;
            fd = TryLock(lockPath, 0);
        } else if (EndsWith(name, kCopySuffix)) {
            // A copy without its lock file (removed by hand): make one to claim it with.
            lockPath = path.substr(0, path.size() - kCopySuffix.size()) + std::string(kLockSuffix);
            fd = TryLock(lockPath, O_CREAT | O_EXCL);
        }
        if (fd < 0)
            continue;  // a live window's, claimed by another window, or not ours
        const std::string copyPath = CopyPathFor(lockPath);
        struct stat info {};
        if (!Exists(copyPath, info)) {
            // A window that ended before its first change, or whose copy was removed.
            ::unlink(lockPath.c_str());
            ::close(fd);
            continue;
        }
        const bool newer =
            !newest || info.st_mtim.tv_sec > newestTime.tv_sec ||
            (info.st_mtim.tv_sec == newestTime.tv_sec && info.st_mtim.tv_nsec > newestTime.tv_nsec);
        if (newer) {
            newest = LeftRecoveryCopy(copyPath, lockPath, fd, info.st_mtim.tv_sec);
            newestTime = info.st_mtim;
        } else {
            ::close(fd);
        }
    }
    return newest;
}

}  // namespace marlo
