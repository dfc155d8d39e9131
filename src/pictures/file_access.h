#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace marlo {

// The few file calls the picture code makes that each system spells its own way.

// Opens a picture file for reading, kept from child processes, without waiting on a named pipe;
// -1 with errno set when it cannot be opened.
int OpenPictureFile(const std::string& path);

// Up to count bytes of the open file from offset, without relying on the file's own position;
// the number read, 0 at the end, -1 with errno set on failure.
int64_t ReadFileAt(int fd, void* buffer, size_t count, uint64_t offset);

// A file's size and when it was last modified, as finely as the system records it.
struct FileStamp {
    int64_t size = 0;
    timespec modified{};
};

// The stamp of the regular file the path names (links followed); false for anything else, or when
// the file cannot be looked at.
bool ReadRegularFileStamp(const std::string& path, FileStamp& stamp);

}  // namespace marlo
