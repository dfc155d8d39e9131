#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace marlo {

struct FileReadResult {
    bool Ok = false;
    std::string bytes;
    std::string Reason;  // why it failed, naming the path
};

// The whole file, or a failure when it cannot be read or holds more than maxBytes.
FileReadResult ReadWholeFile(const std::string& path, size_t maxBytes);

struct FileWriteResult {
    bool Ok = false;
    std::string Reason;
};

// Replaces the file's contents so that a failure at any point leaves the previous file as it was:
// the bytes go to a temporary file in the same folder, are flushed to disk and then renamed over
// the target; on failure the temporary file is removed. A symbolic link is followed, so the file
// it points to is replaced. A new file gets the usual permissions (0666 less the umask), an
// existing one keeps its own. An existing file the user may not write is not replaced.
FileWriteResult SaveFileAtomically(const std::string& path, std::string_view bytes);

// The same, in the shape the legend-sheet export takes its writer: false with the reason.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);

// For exported sheets: replaced the same way (a failure leaves the previous file whole, a reader
// never sees half a file), without waiting for the disk. A picture made from the layout can be
// made again; the 33 MB of a 4K bitmap would otherwise hold the export up for tens of
// milliseconds.
bool WriteExportFile(const std::string& path, std::string_view bytes, std::string& reason);

}  // namespace marlo
