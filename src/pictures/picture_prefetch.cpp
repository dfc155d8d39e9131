/*
 * Loads the pictures a layout will draw on worker threads and makes their scaled copies before the
 * first frame. The constructor makes one job per stored path with its distinct sizes. It starts
 * threads that each resolve, stat, load and scale their share. Take joins them once and hands over
 * copies merged by resolved file; the destructor frees what was never taken.
 */
#include "pictures/picture_prefetch.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

#include "pictures/file_access.h"
#include "pictures/picture_file.h"
#include "pictures/picture_location.h"

namespace marlo {

PicturePrefetch::PicturePrefetch(const std::vector<PictureRequest>& requests,
                                 const std::string& layoutFolder, unsigned threads) {
    std::unordered_map<std::string, size_t> jobOfPath;
    for (const PictureRequest& request : requests) {
        if (request.path.empty() || !KeepableScaledCopy(request.width, request.height))
            continue;
        auto [it, added] = jobOfPath.emplace(request.path, jobs_.size());
        if (added)
            jobs_.push_back(Job{request.path, {}, {}, false});
        auto& sizes = jobs_[it->second].sizes;
        const std::pair<int32_t, int32_t> size{request.width, request.height};
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end())
            sizes.push_back(size);
    }
    if (jobs_.empty())
        return;
    if (threads == 0)
        threads = DefaultThreads(std::thread::hardware_concurrency(), jobs_.size());
    threads = std::min<unsigned>(threads, static_cast<unsigned>(jobs_.size()));
    // Each thread works on its own jobs only; Wait orders them before Take reads.
    auto run = [this, threads, layoutFolder](size_t first) {
        for (size_t i = first; i < jobs_.size(); i += threads) {
            Job& job = jobs_[i];
            job.picture.file = LocatePicture(job.path, layoutFolder).path;
            FileStamp info;
            if (!ReadRegularFileStamp(job.picture.file, info))
                continue;
            // Set even when loading then fails, so Take still reports the file, with loadable
            // false and no copies.
            job.found = true;
            job.picture.fileSize = info.size;
            job.picture.modified = info.modified;
            cairo_surface_t* original = LoadPictureSurface(job.picture.file);
            job.picture.loadable = original != nullptr;
            if (original == nullptr)
                continue;
            for (const auto& [width, height] : job.sizes) {
                if (cairo_surface_t* copy = ScalePictureNearest(original, width, height))
                    job.picture.copies.push_back({width, height, copy});
            }
            cairo_surface_destroy(original);
        }
    };
    // A thread the system refuses leaves its pictures to the first frame.
    for (unsigned t = 0; t < threads; ++t) {
        try {
            workers_.emplace_back(run, t);
        } catch (const std::system_error&) {
        }
    }
}

unsigned PicturePrefetch::DefaultThreads(unsigned hardwareThreads, size_t pictures) {
    // One hardware thread is left for the caller, and at least one is used. 8 threads and 20
    // pictures give 7, 8 and 3 give 3, and an unknown count of 0 gives 1.
    const unsigned spare = hardwareThreads > 1 ? hardwareThreads - 1 : 1;
    return static_cast<unsigned>(std::clamp<size_t>(pictures, 1, spare));
}

PicturePrefetch::~PicturePrefetch() {
    for (auto& [path, picture] : Take()) {
        for (const PrefetchedPicture::Copy& copy : picture.copies)
            cairo_surface_destroy(copy.surface);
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
    // Only the first call hands over surfaces. Later ones, including the destructor's, get an
    // empty map, so nothing taken is destroyed here.
    if (taken_)
        return taken;
    taken_ = true;
    for (Job& job : jobs_) {
        if (!job.found)
            continue;
        // Two stored paths may lead to one file; its copies are then put together.
        auto [it, added] = taken.emplace(job.picture.file, PrefetchedPicture{});
        if (added) {
            it->second = std::move(job.picture);
            continue;
        }
        for (const PrefetchedPicture::Copy& copy : job.picture.copies)
            it->second.copies.push_back(copy);
        // Cleared once its pointers are added to the first job's entry, so each surface has one
        // owner.
        job.picture.copies.clear();
    }
    return taken;
}

}  // namespace marlo
