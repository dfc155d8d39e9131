/*
 * Decodes a set of picture files on worker threads started in the constructor, one slot per
 * distinct path. The results are handed over once, by Take; anything never taken is destroyed with
 * the object.
 */
#include "canvas/picture_prefetch.h"

#include <sys/stat.h>

#include <algorithm>
#include <unordered_set>

#include "canvas/picture_cache.h"

namespace marlo {

PicturePrefetch::PicturePrefetch(std::vector<std::string> paths, unsigned threads) {
    std::unordered_set<std::string> seen;
    for (std::string& path : paths) {
        // Empty paths and repeats are dropped, keeping first-seen order.
        if (!path.empty() && seen.insert(path).second)
            paths_.push_back(std::move(path));
    }
    pictures_.resize(paths_.size());
    found_.assign(paths_.size(), 0);
    if (paths_.empty())
        return;
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency() - 1);
    threads = std::min<unsigned>(threads, static_cast<unsigned>(paths_.size()));
    // Each thread writes only its own slots; Join orders them before Take reads.
    auto run = [this, threads](size_t first) {
        // Threads interleave over the slots: with five paths and two threads, thread 0 takes 0, 2
        // and 4 and thread 1 takes 1 and 3.
        for (size_t i = first; i < paths_.size(); i += threads) {
            struct stat info {};
            // A missing or non-regular file leaves its slot unfound and out of the map; a file
            // that fails to decode is still found, with a null surface.
            if (::stat(paths_[i].c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                continue;
            pictures_[i].fileSize = static_cast<int64_t>(info.st_size);
            pictures_[i].modified = info.st_mtim;
            pictures_[i].surface = LoadPictureSurface(paths_[i]);
            found_[i] = 1;
        }
    };
    for (unsigned t = 0; t < threads; ++t)
        workers_.emplace_back(run, t);
}

PicturePrefetch::~PicturePrefetch() {
    for (auto& [path, picture] : Take()) {
        if (picture.surface != nullptr)
            cairo_surface_destroy(picture.surface);
    }
}

void PicturePrefetch::Wait() {
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

std::unordered_map<std::string, PrefetchedPicture> PicturePrefetch::Take() {
    Wait();
    std::unordered_map<std::string, PrefetchedPicture> taken;
    // Only the first Take hands out the surfaces, which the caller then owns; later calls,
    // including the destructor's, get an empty map.
    if (taken_)
        return taken;
    taken_ = true;
    for (size_t i = 0; i < paths_.size(); ++i) {
        if (found_[i] != 0)
            taken.emplace(paths_[i], pictures_[i]);
    }
    return taken;
}

}  // namespace marlo
