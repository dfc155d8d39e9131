#include <fcntl.h>
#include <unistd.h>

#include "pictures/file_access.h"

namespace marlo {

int OpenPictureFile(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

int64_t ReadFileAt(int fd, void* buffer, size_t count, uint64_t offset) {
    return ::pread(fd, buffer, count, static_cast<off_t>(offset));
}

timespec ModifiedTime(const struct stat& info) {
    return info.st_mtim;
}

}  // namespace marlo
