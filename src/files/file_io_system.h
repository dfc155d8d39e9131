#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_io.h"

namespace marlo {

// What each system does its own way (file_io_posix.cpp, file_io_windows.cpp); file_io.cpp builds
// the rest on it.

// Replaces the file's contents as SaveFileAtomically describes; without waitForDisk nothing is
// flushed to the disk. The path is not empty.
FileWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes,
                                    bool waitForDisk);

// Reads an open file to its end into result.bytes through readSome, which fills up to size bytes
// of buffer and gives how many it got (0 at the end) or nothing when reading fails; the
// reason then comes from readFailure. More than maxBytes is refused. Sets result.Ok.
using ReadSome = std::function<std::optional<size_t>(char* buffer, size_t size)>;
void ReadToEnd(const std::string& path, size_t maxBytes, const ReadSome& readSome,
               const std::function<std::string()>& readFailure, FileReadResult& result);

// The reason given when a file holds more than maxBytes.
std::string TooLargeReason(const std::string& path, size_t maxBytes);

}  // namespace marlo
