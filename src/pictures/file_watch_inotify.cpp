#include "pictures/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace marlo {

FileWatch::FileWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FileWatch::~FileWatch() {
    if (fd_ >= 0)
        close(fd_);
}

int FileWatch::Add(const std::string& path) {
    if (fd_ < 0 || path.empty())
        return -1;
    // IN_ATTRIB also reports a changed link count, which is how a file replaced by a rename looks
    // from its old inode.
    const int id = inotify_add_watch(
        fd_, path.c_str(), IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF);
    if (id >= 0)
        ++users_[id];
    return id;
}

void FileWatch::Remove(int id) {
    auto it = users_.find(id);
    if (it == users_.end())
        return;
    if (--it->second > 0)
        return;
    users_.erase(it);
    inotify_rm_watch(fd_, id);  // fails harmlessly when the kernel already dropped the watch
}

bool FileWatch::TakeChanges() {
    if (fd_ < 0)
        return false;
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            break;
        }
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Removing a watch ourselves ends with IN_IGNORED for an id no longer listed.
            if (users_.count(event->wd) != 0 || (event->mask & IN_Q_OVERFLOW) != 0)
                changed = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return changed;
}

}  // namespace marlo
