/*
 * Owns one system lock handle, with -1 meaning none: a move hands the handle over and leaves -1
 * behind, and Release closes only a held handle, so repeated calls do nothing.
 */
#include "files/file_lock.h"

#include <utility>

namespace marlo {

FileLock::~FileLock() {
    Release();
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

bool FileLock::Held() const {
    return handle_ != -1;
}

void FileLock::Release() {
    if (Held())
        CloseSystemHandle(handle_);
    handle_ = -1;
}

}  // namespace marlo
