#pragma once

#include <cstdint>
#include <string>

namespace marlo {

// An exclusive lock on a file, held for as long as this object lives and ended by the system when
// the process ends: a lock nobody holds was left by a process that did not exit cleanly. On Linux
// an flock on an open descriptor; on Windows an open handle that shares nothing but deletion (so
// the holder may still remove the file).
class FileLock {
public:
    FileLock() = default;  // holds nothing
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const;
    void Release();

    // The lock on the existing file at the path; not held when someone else holds it or the file
    // is gone (or was replaced while the lock was taken).
    static FileLock Take(const std::string& path);
    // Creates the file at the path and locks it; not held when the name is taken.
    static FileLock Create(const std::string& path);
    // A new, locked file in the folder named prefix, this process's number, "-", six unique
    // characters and suffix, never seen unlocked under that name. Fills path, or reason when it
    // fails.
    static FileLock CreateUnique(const std::string& folder, const std::string& prefix,
                                 const std::string& suffix, std::string& path, std::string& reason);

private:
    explicit FileLock(std::intptr_t handle) : handle_(handle) {}
    // Ends the lock the system way (file_lock_posix.cpp, file_lock_windows.cpp).
    static void CloseSystemHandle(std::intptr_t handle);
    // The system's descriptor or handle; -1 (also Windows' invalid handle) when none.
    std::intptr_t handle_ = -1;
};

// Creates the folder and its missing parents, private to the user where the system has modes; the
// reason says why when it fails.
bool MakePrivateFolders(const std::string& folder, std::string& reason);

}  // namespace marlo
