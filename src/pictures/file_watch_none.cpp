#include "pictures/file_watch.h"

namespace marlo {

// No watch here: every file is left to the caller's own check of its size and time.

FileWatch::FileWatch() = default;

FileWatch::~FileWatch() = default;

int FileWatch::Add(const std::string&) {
    return -1;
}

void FileWatch::Remove(int) {}

bool FileWatch::TakeChanges() {
    return false;
}

}  // namespace marlo
