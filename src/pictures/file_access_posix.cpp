/*
 * POSIX versions of the picture file calls: files are opened read-only, close-on-exec and
 * non-blocking; positioned reads go through pread; and the size and nanosecond modification time
 * come from stat.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pictures/file_access.h"

namespace marlo {

int OpenPictureFile(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

int64_t ReadFileAt(int fd, void* buffer, size_t count, uint64_t offset) {
    return ::pread(fd, buffer, count, static_cast<off_t>(offset));
}

bool ReadRegularFileStamp(const std::string& path, FileStamp& stamp) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp.size = static_cast<int64_t>(info.st_size);
    stamp.modified = info.st_mtim;
    return true;
}

}  // namespace marlo
