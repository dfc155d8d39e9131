/*
 * Holds the system-independent half of file access: the size-limit message, the read loop that
 * both systems' ReadWholeFile drive through a readSome callback, and the save entry points. Those
 * entry points differ only in whether ReplaceFileContents waits for the disk.
 */
#include "files/file_io.h"

#include <vector>

#include "files/file_io_system.h"
#include "model/user_text.h"

namespace marlo {

std::string TooLargeReason(const std::string& path, size_t maxBytes) {
    return Tr("\"%1\" is larger than %2 bytes", path, maxBytes);
}

void ReadToEnd(const std::string& path, size_t maxBytes, const ReadSome& readSome,
               const std::function<std::string()>& readFailure, FileReadResult& result) {
    // Read to the end rather than trusting the size: pipes have none and files can grow.
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const std::optional<size_t> got = readSome(buffer.data(), buffer.size());
        // On failure the partial bytes are dropped, so a failed result never carries data.
        if (!got) {
            result.Reason = readFailure();
            result.bytes.clear();
            return;
        }
        if (*got == 0)
            break;
        // Checked before appending, so the bytes never exceed maxBytes; exactly maxBytes is
        // accepted.
        if (result.bytes.size() + *got > maxBytes) {
            result.Reason = TooLargeReason(path, maxBytes);
            result.bytes.clear();
            return;
        }
        result.bytes.append(buffer.data(), *got);
    }
    result.Ok = true;
}

namespace {

FileWriteResult ReplaceFile(const std::string& path, std::string_view bytes, bool waitForDisk) {
    // ReplaceFileContents requires a non-empty path, so an empty one is refused here.
    if (path.empty()) {
        FileWriteResult result;
        result.Reason = Tr("no file name given");
        return result;
    }
    return ReplaceFileContents(path, bytes, waitForDisk);
}

}  // namespace

FileWriteResult SaveFileAtomically(const std::string& path, std::string_view bytes) {
    return ReplaceFile(path, bytes, true);
}

bool WriteExportFile(const std::string& path, std::string_view bytes, std::string& reason) {
    // Goes straight to ReplaceFile without waiting for the disk.
    const FileWriteResult result = ReplaceFile(path, bytes, false);
    reason = result.Reason;
    return result.Ok;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& reason) {
    // Goes through SaveFileAtomically, so it waits for the disk.
    const FileWriteResult result = SaveFileAtomically(path, bytes);
    reason = result.Reason;
    return result.Ok;
}

}  // namespace marlo
