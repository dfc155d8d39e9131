#pragma once

#include <string>
#include <unordered_map>

namespace marlo {

// Tells whether any of a set of files has been written, touched, renamed or removed since the last
// look, through inotify, so a caller need not stat() each file every time it uses it.
//
//   FileWatch watch;
//   int id = watch.Add(path);   // -1: this file cannot be watched; check it another way
//   ...
//   if (watch.TakeChanges()) { ...some watched file changed... }
//   watch.Remove(id);
//
// Without inotify (past the system's watch limit, or on a system where the program watches no
// files) Add returns -1 for every file.
class FileWatch {
public:
    FileWatch();
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Starts watching the file the path names now (following symbolic links); the same file added
    // twice gives the same id, which then needs two Removes.
    int Add(const std::string& path);
    void Remove(int id);

    // True when an event arrived for a watched file since the last call.
    bool TakeChanges();

private:
    int fd_ = -1;
    std::unordered_map<int, int> users_;  // watch id -> Add calls not yet removed
};

}  // namespace marlo
