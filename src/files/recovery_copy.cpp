/*
 * Keeps copies of unsaved work on disk and finds copies left behind by windows that ended without
 * a clean exit. The copy bytes are a layout file, optionally followed by a "[Recovery]" section
 * holding the percent-encoded source path, and RecoveredSourceFile parses that section back.
 * RecoveryCopy takes its unique lock and name on the first Write, rewrites the copy atomically on
 * every Write, and deletes it on Remove or Close. ClaimLeftRecoveryCopy scans the folder, takes
 * every lock it can, cleans up locks that have no copy, and returns the newest copy still held.
 * That LeftRecoveryCopy can then be read or discarded.
 */
#include "files/recovery_copy.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "files/file_lock.h"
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

// Keeps printable ASCII except the space and "%", and writes every other byte as %XX in upper
// case, so "/a b%" becomes "/a%20b%25". The line therefore never holds a line end.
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

// Accepts either case of hex digit; a "%" without two hex digits after it, as in "%4" or "%G1",
// rejects the whole text.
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

// Expects a path ending in ".lock": "window-1-x.lock" becomes "window-1-x.ckf".
std::string CopyPathFor(const std::string& lockPath) {
    return lockPath.substr(0, lockPath.size() - kLockSuffix.size()) + std::string(kCopySuffix);
}

// Errors are ignored, so removing a file that is already gone is not a failure.
void RemoveFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// When the regular file at the path was last written; nothing when there is no such file.
std::optional<std::filesystem::file_time_type> WrittenAt(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return time;
}

}  // namespace

// Trailing slashes are cut, and a bare "/" becomes empty so the result is not "//marlo-utility".
// For example, HOME "/home/u/" gives "/home/u/.local/state/marlo-utility". A relative
// XDG_STATE_HOME falls through to HOME.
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

std::string RecoveryCopyBytes(const KeyTable& table, const KeyboardSettings& settings,
                              const std::string& sourceFile) {
    std::string bytes = WriteLayout(table, settings);
    // Without a source file the copy is a plain layout file with no recovery section.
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
    // The section must start at a line start (a line end before it), and rfind picks the last such
    // section in the bytes.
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
    // A %00 could decode to a NUL byte, so a decoded path holding one, or one longer than 4096
    // bytes, counts as no path.
    if (!path || path->size() > kMaxSourceFileBytes || path->find('\0') != std::string::npos)
        return {};
    return *path;
}

RecoveryCopy::RecoveryCopy(std::string folder) : folder_(std::move(folder)) {}

RecoveryCopy::~RecoveryCopy() = default;

// Returns at once when the lock is already held. The members are set only after a lock has been
// taken, so a failure leaves the object able to try again on the next Write.
bool RecoveryCopy::TakeName(std::string& reason) {
    if (lock_.Held())
        return true;
    if (folder_.empty()) {
        reason = Tr("no folder for recovery copies (HOME is not set)");
        return false;
    }
    if (!MakePrivateFolders(folder_, reason))
        return false;
    std::string lockPath;
    FileLock lock = FileLock::CreateUnique(folder_, std::string(kNamePrefix),
                                           std::string(kLockSuffix), lockPath, reason);
    if (!lock.Held())
        return false;
    lock_ = std::move(lock);
    lockPath_ = lockPath;
    copyPath_ = CopyPathFor(lockPath);
    return true;
}

FileWriteResult RecoveryCopy::Write(const KeyTable& table, const KeyboardSettings& settings,
                                    const std::string& sourceFile) {
    FileWriteResult result;
    // On failure only Reason is filled in, and nothing is written.
    if (!TakeName(result.Reason))
        return result;
    return SaveFileAtomically(copyPath_, RecoveryCopyBytes(table, settings, sourceFile));
}

// Keeps the lock and the path, so the next Write reuses the same name.
void RecoveryCopy::Remove() {
    if (!copyPath_.empty())
        RemoveFile(copyPath_);
}

// The copy and its lock file are removed before the lock is given up, and the paths are cleared so
// that a later Write takes a fresh name.
void RecoveryCopy::Close() {
    if (!lock_.Held())
        return;
    Remove();
    RemoveFile(lockPath_);
    lock_.Release();
    copyPath_.clear();
    lockPath_.clear();
}

LeftRecoveryCopy::LeftRecoveryCopy(std::string copyPath, std::string lockPath, FileLock lock,
                                   std::time_t writtenAt)
    : copyPath_(std::move(copyPath)),
      lockPath_(std::move(lockPath)),
      lock_(std::move(lock)),
      writtenAt_(writtenAt) {}

// writtenAt is set even when the file cannot be read; the read failure then shows up as
// layout.Reason.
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

// Deletes the files while still holding the claim, so no other window can claim them halfway
// through.
void LeftRecoveryCopy::Discard() {
    if (!lock_.Held())
        return;
    RemoveFile(copyPath_);
    RemoveFile(lockPath_);
    lock_.Release();
}

std::optional<LeftRecoveryCopy> ClaimLeftRecoveryCopy(const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.empty())
        return std::nullopt;
    // All names are collected before any file is created or removed, so changing the folder does
    // not disturb the listing. A listing error keeps the names read so far.
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.substr(0, kNamePrefix.size()) == kNamePrefix)
            names.push_back(std::move(name));
    }

    std::optional<LeftRecoveryCopy> newest;
    fs::file_time_type newestTime{};
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        std::string lockPath;
        FileLock lock;
        if (EndsWith(name, kLockSuffix)) {
            lockPath = path;
            lock = FileLock::Take(lockPath);
        } else if (EndsWith(name, kCopySuffix)) {
            // A copy without its lock file (removed by hand): make one to claim it with.
            lockPath = path.substr(0, path.size() - kCopySuffix.size()) + std::string(kLockSuffix);
            lock = FileLock::Create(lockPath);
        }
        if (!lock.Held())
            continue;  // a live window's, claimed by another window, or not ours
        const std::string copyPath = CopyPathFor(lockPath);
        const std::optional<fs::file_time_type> written = WrittenAt(copyPath);
        if (!written) {
            // A window that ended before its first change, or whose copy was removed.
            RemoveFile(lockPath);
            continue;
        }
        if (!newest || *written > newestTime) {
            // The file clock's time is converted to system time and floored to whole seconds for
            // time_t.
            const auto seconds =
                std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(*written));
            newest = LeftRecoveryCopy(copyPath, lockPath, std::move(lock),
                                      std::chrono::system_clock::to_time_t(seconds));
            newestTime = *written;
        }
    }
    return newest;
}

}  // namespace marlo
