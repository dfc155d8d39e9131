/*
 * Provides the Windows versions of ReplaceFileContents and ReadWholeFile, taking UTF-8 paths and
 * converting them to wide strings for the W calls. A replacement writes a new temporary file in
 * the target's folder and flushes it when asked. It then closes it and swaps it in with
 * ReplaceFileW or MoveFileExW, deleting the temporary on any failure. Reading checks for a folder
 * and the size first, then hands a ReadFile callback to the shared ReadToEnd loop. FileHandle owns
 * each handle so that every early return closes it.
 */
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <optional>

#include "files/file_io.h"
#include "files/file_io_system.h"
#include "files/windows_text.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// "An operation is not supported on a directory." (not named by every SDK's headers)
constexpr DWORD kDirectoryNotSupported = 336;

// sentence: a marked text with the path as %1 and the system's reason as %2.
std::string Failure(const char* sentence, const std::string& path, DWORD error) {
    // The system's reason comes from WindowsErrorText, so it is the text for the error code passed
    // in.
    return Tr(sentence, path, WindowsErrorText(error));
}

// Closes the handle when it goes out of scope unless released.
class FileHandle {
public:
    // INVALID_HANDLE_VALUE, which CreateFileW returns on failure, marks an empty handle.
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return handle_; }
    // Lets the caller see CloseHandle's result. The handle is marked empty first so the destructor
    // cannot close it twice. Closing an empty handle reports success.
    bool Close() {
        if (handle_ == INVALID_HANDLE_VALUE)
            return true;
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

size_t LastSeparator(const std::string& path) {
    // Both backslash and forward slash count as separators.
    return path.find_last_of("\\/");
}

std::string FolderOf(const std::string& path) {
    const size_t slash = LastSeparator(path);
    if (slash == std::string::npos)
        return ".";
    // A root keeps its separator: "C:\a.txt" gives "C:\" and "\a.txt" gives "\", whereas
    // "C:\keys\a.txt" gives "C:\keys".
    if (slash == 0 || (slash == 2 && path[1] == ':'))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = LastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new, empty file beside the target. Returns its handle and fills temp with its name.
HANDLE CreateTempBeside(const std::string& folder, const std::string& name, std::string& temp) {
    static std::atomic<uint32_t> counter{0};
    // Each temporary is named like ".a.txt.<process>.<counter>.<ticks>". CREATE_NEW fails with
    // ERROR_FILE_EXISTS on a clash, and then the next counter is tried, up to 100 times. Any other
    // failure returns at once with GetLastError still set for the caller.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".%lu.%u.%08lx", GetCurrentProcessId(),
                      counter.fetch_add(1), GetTickCount());
        temp = folder + "\\." + name + suffix;
        // Share mode 0: nobody else can open the temporary while it is being written.
        const HANDLE handle = CreateFileW(Utf8ToWide(temp).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return handle;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile takes a DWORD count, so a larger view is written 1 GiB at a time. A short
        // write just leaves the rest for the next round.
        const DWORD chunk =
            bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr))
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// The file's attributes, or nothing when it does not exist (or cannot be asked).
std::optional<DWORD> Attributes(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A missing file and a failed query look the same here.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return attributes;
}

}  // namespace

FileWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes,
                                    bool waitForDisk) {
    FileWriteResult result;
    const std::wstring target = Utf8ToWide(path);
    const std::optional<DWORD> existing = Attributes(target);
    // A read-only file or a folder is not replaced, as an in-place write would not be.
    if (existing && (*existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        result.Reason = Failure(TrNoop("cannot write \"%1\": %2"), path, ERROR_ACCESS_DENIED);
        return result;
    }
    const std::string folder = FolderOf(path);
    std::string temp;
    // The temporary sits in the target's own folder, so the final move stays within one volume.
    FileHandle file(CreateTempBeside(folder, NameOf(path), temp));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        result.Reason =
            Failure(TrNoop("cannot create a file in \"%1\": %2"), folder, GetLastError());
        return result;
    }
    const std::wstring wideTemp = Utf8ToWide(temp);

    const char* step = nullptr;
    if (!WriteAll(file.Get(), bytes))
        step = TrNoop("cannot write \"%1\": %2");
    else if (waitForDisk && !FlushFileBuffers(file.Get()))
        step = TrNoop("cannot flush \"%1\": %2");
    // The temporary was opened with share mode 0, so it must be closed before ReplaceFileW or
    // MoveFileExW can use it.
    if (step == nullptr && !file.Close())
        step = TrNoop("cannot write \"%1\": %2");
    if (step == nullptr) {
        // ReplaceFileW keeps the existing file's attributes and security; a new name is moved
        // into place, through the disk's cache only when waiting for the disk is not wanted.
        bool replaced = false;
        // ReplaceFileW is tried only when the target existed. When it fails, or there was no
        // target, MoveFileExW with REPLACE_EXISTING moves the temporary into place.
        if (existing)
            replaced = ReplaceFileW(target.c_str(), wideTemp.c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
        if (!replaced) {
            const DWORD flags =
                MOVEFILE_REPLACE_EXISTING | (waitForDisk ? MOVEFILE_WRITE_THROUGH : 0);
            if (!MoveFileExW(wideTemp.c_str(), target.c_str(), flags))
                step = TrNoop("cannot replace \"%1\": %2");
        }
    }
    if (step != nullptr) {
        // The error is taken first because Close and DeleteFileW may change the last error; Close
        // does nothing if the handle is already closed.
        const DWORD error = GetLastError();
        file.Close();
        DeleteFileW(wideTemp.c_str());
        result.Reason = Failure(step, path, error);
        return result;
    }
    result.Ok = true;
    return result;
}

FileReadResult ReadWholeFile(const std::string& path, size_t maxBytes) {
    FileReadResult result;
    const std::wstring widePath = Utf8ToWide(path);
    // A folder is refused before opening, with kDirectoryNotSupported as the reason.
    if (const std::optional<DWORD> attributes = Attributes(widePath);
        attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.Reason = Failure(TrNoop("cannot read \"%1\": %2"), path, kDirectoryNotSupported);
        return result;
    }
    // The share flags let other programs keep writing, renaming or deleting the file while it is
    // read.
    FileHandle file(CreateFileW(widePath.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        result.Reason = Failure(TrNoop("cannot open \"%1\": %2"), path, GetLastError());
        return result;
    }
    LARGE_INTEGER size{};
    // The size only gives an early refusal and a reservation. If GetFileSizeEx fails, the read
    // goes on and ReadToEnd still enforces maxBytes.
    if (GetFileSizeEx(file.Get(), &size)) {
        if (static_cast<uint64_t>(size.QuadPart) > maxBytes) {
            result.Reason = TooLargeReason(path, maxBytes);
            return result;
        }
        result.bytes.reserve(static_cast<size_t>(size.QuadPart));
    }
    DWORD error = 0;
    const auto readSome = [&](char* buffer, size_t size) -> std::optional<size_t> {
        DWORD got = 0;
        // ReadToEnd asks for 64 KiB at a time, so the size fits a DWORD. A read of 0 bytes tells
        // ReadToEnd the end is reached.
        if (!ReadFile(file.Get(), buffer, static_cast<DWORD>(size), &got, nullptr)) {
            error = GetLastError();
            return std::nullopt;
        }
        return got;
    };
    ReadToEnd(
        path, maxBytes, readSome,
        [&] { return Failure(TrNoop("cannot read \"%1\": %2"), path, error); }, result);
    return result;
}

}  // namespace marlo
