/*
 * Keeps decoded picture surfaces and their scaled copies between frames, keyed by located path.
 * Each frame opens with BeginFrame, which takes over prefetched pictures, marks entries unverified
 * when the file watch reports events or an unwatched file's stamp differs, and reports whether
 * anything changed. EndFrame then frees what the frame did not use. Get and GetScaled resolve the
 * stored name and use Lookup to confirm that the file still matches its entry's size and time;
 * they decode or scale only when nothing suitable is held. Prepare does many such decodes and
 * scalings on threads ahead of those calls. With caching off, Get decodes on every call and
 * EndFrame frees the results.
 */
#include "pictures/picture_cache.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pictures/file_access.h"
#include "pictures/picture_file.h"

namespace marlo {
namespace {

// At most four scaled sizes are kept per picture; AddScaled drops the oldest to make room for a
// fifth.
constexpr size_t kMaxScaledPerPicture = 4;

bool SameStamp(int64_t size, const timespec& modified, int64_t otherSize,
               const timespec& otherModified) {
    return size == otherSize && modified.tv_sec == otherModified.tv_sec &&
           modified.tv_nsec == otherModified.tv_nsec;
}

bool SameStamp(int64_t size, const timespec& modified, const FileStamp& info) {
    return SameStamp(size, modified, info.size, info.modified);
}

// An empty path is never treated as a file, and the system is not asked about it.
bool RegularFile(const std::string& path, FileStamp& info) {
    return !path.empty() && ReadRegularFileStamp(path, info);
}

}  // namespace

PictureCache::PictureCache() : watch_(std::make_unique<FileWatch>()) {}

// Leaves the entry empty and releases its watch, so the entry can be erased or refilled safely.
void PictureCache::Release(Entry& entry) {
    if (entry.original != nullptr)
        cairo_surface_destroy(entry.original);
    entry.original = nullptr;
    for (Scaled& scaled : entry.scaled)
        cairo_surface_destroy(scaled.surface);
    entry.scaled.clear();
    if (entry.watch >= 0)
        watch_->Remove(entry.watch);
    entry.watch = -1;
}

PictureCache::~PictureCache() {
    for (auto& [path, entry] : entries_)
        Release(entry);
    for (cairo_surface_t* surface : uncached_)
        cairo_surface_destroy(surface);
}

// Bumping the frame first makes every entry and copy look unused to EndFrame, so at least every
// held original and uncached surface is freed.
void PictureCache::SetCaching(bool enabled) {
    caching_ = enabled;
    if (!enabled) {
        ++frame_;
        EndFrame();
    }
}

// A different folder changes where stored names resolve, so all located paths are dropped.
void PictureCache::SetLayoutFolder(const std::string& folder) {
    if (folder != layoutFolder_)
        located_.clear();
    layoutFolder_ = folder;
}

// Each stored name is resolved once, until located_ is cleared. The places it was looked for in
// vain are re-marked as missing in this frame on every call, so EndFrame keeps them while the name
// is still in use.
const std::string& PictureCache::Locate(const std::string& stored) {
    auto it = located_.find(stored);
    if (it == located_.end())
        it = located_.emplace(stored, LocatePicture(stored, layoutFolder_)).first;
    // Places looked at in vain are checked at each frame, so one that appears is seen.
    for (const std::string& absent : it->second.absent)
        missing_[absent] = frame_;
    return it->second.path;
}

size_t PictureCache::OriginalsHeld() const {
    size_t count = 0;
    for (const auto& [path, entry] : entries_)
        count += entry.original != nullptr ? 1 : 0;
    return count;
}

void PictureCache::AdoptPrefetch(std::shared_ptr<PicturePrefetch> prefetch) {
    prefetch_ = std::move(prefetch);
}

// The prefetched picture leaves prefetched_ either way, so it is used at most once. Its copies are
// discarded if the file's stamp has changed since the prefetch, or if the entry already holds
// surfaces or is known not to load.
void PictureCache::UsePrefetched(Entry& entry, const std::string& path) {
    const auto it = prefetched_.find(path);
    if (it == prefetched_.end())
        return;
    PrefetchedPicture picture = std::move(it->second);
    prefetched_.erase(it);
    const bool unchanged =
        SameStamp(picture.fileSize, picture.modified, entry.fileSize, entry.modified);
    if (!unchanged || entry.original != nullptr || !entry.scaled.empty() || !entry.loadable) {
        for (const PrefetchedPicture::Copy& copy : picture.copies)
            cairo_surface_destroy(copy.surface);
        return;
    }
    // Counted as one decode, as if it had been done here.
    ++decodeCount_;
    entry.loadable = picture.loadable;
    for (const PrefetchedPicture::Copy& copy : picture.copies)
        AddScaled(entry, copy.surface, copy.width, copy.height);
}

// Returns true when the watch saw an event, an unwatched file has gone or changed stamp, or a
// place that was missing now holds a regular file; located_ is then cleared so names resolve
// again.
bool PictureCache::BeginFrame() {
    ++frame_;
    if (prefetch_) {
        prefetched_ = prefetch_->Take();
        prefetch_.reset();
    }
    bool changed = false;
    if (watch_->TakeChanges()) {
        // Which file it was matters little: each is checked once more at its next use.
        changed = true;
        for (auto& [path, entry] : entries_)
            entry.verified = false;
    }
    // Files without a watch are compared by stamp every frame; a difference only marks the entry,
    // and Lookup replaces it at its next use.
    for (auto& [path, entry] : entries_) {
        if (entry.watch >= 0)
            continue;
        FileStamp info;
        if (!RegularFile(path, info) || !SameStamp(entry.fileSize, entry.modified, info)) {
            changed = true;
            entry.verified = false;
        }
    }
    for (const auto& [path, lastAsked] : missing_) {
        FileStamp info;
        if (RegularFile(path, info))
            changed = true;
    }
    if (changed)
        located_.clear();
    return changed;
}

// With wholeFrame false, entries and scaled copies unused this frame are kept, but unused
// originals, uncached surfaces and leftover prefetches are still freed.
void PictureCache::EndFrame(bool wholeFrame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (wholeFrame && entry.lastUsedFrame != frame_) {
            Release(entry);
            it = entries_.erase(it);
            continue;
        }
        if (wholeFrame) {
            std::erase_if(entry.scaled, [this](const Scaled& scaled) {
                if (scaled.lastUsedFrame == frame_)
                    return false;
                cairo_surface_destroy(scaled.surface);
                return true;
            });
        }
        // The original is worth keeping only while copies of new sizes are being made (a key
        // being resized) or while it is drawn itself.
        if (entry.original != nullptr && entry.originalUsedFrame != frame_) {
            cairo_surface_destroy(entry.original);
            entry.original = nullptr;
        }
        ++it;
    }
    // Missing places not looked for in this frame are forgotten, so BeginFrame stops checking
    // them.
    if (wholeFrame)
        std::erase_if(missing_, [this](const auto& item) { return item.second != frame_; });
    for (cairo_surface_t* surface : uncached_)
        cairo_surface_destroy(surface);
    uncached_.clear();
    // Pictures prepared ahead that the first frame did not show are not kept.
    for (auto& [path, picture] : prefetched_) {
        for (const PrefetchedPicture::Copy& copy : picture.copies)
            cairo_surface_destroy(copy.surface);
    }
    prefetched_.clear();
}

cairo_surface_t* PictureCache::Decode(const std::string& path) {
    ++decodeCount_;
    return LoadPictureSurface(path);
}

// Gives the existing entry when its file is still a regular file with the recorded stamp, or a new
// entry for a new or changed file. Gives nullptr when the file is gone; that also drops any old
// entry and records the path as missing.
PictureCache::Entry* PictureCache::Lookup(const std::string& path) {
    auto it = entries_.find(path);
    if (it != entries_.end()) {
        Entry& entry = it->second;
        // Checked already in this frame (the selected key is drawn twice), or watched and quiet.
        if (entry.lastUsedFrame == frame_ || (entry.verified && entry.watch >= 0)) {
            entry.lastUsedFrame = frame_;
            return &entry;
        }
    }
    FileStamp info;
    if (!RegularFile(path, info)) {
        if (it != entries_.end()) {
            Release(it->second);
            entries_.erase(it);
        }
        if (!path.empty())
            missing_[path] = frame_;
        return nullptr;
    }
    if (it != entries_.end()) {
        Entry& entry = it->second;
        // With the same stamp the entry is kept, under a fresh watch; with a different stamp the
        // entry is released and a new one is built below.
        if (SameStamp(entry.fileSize, entry.modified, info)) {
            // Watch again: the old watch may have followed a file renamed away.
            const int watch = watch_->Add(path);
            // The new watch is added before the old one is removed: inotify gives the same id for
            // the same file, and FileWatch's count for that id stays above zero through the swap.
            if (entry.watch >= 0)
                watch_->Remove(entry.watch);
            entry.watch = watch;
            entry.verified = true;
            entry.lastUsedFrame = frame_;
            return &entry;
        }
        Release(entry);
        entries_.erase(it);
    }
    Entry entry;
    // Watched before its stamp is taken, so a change in between is not missed.
    entry.watch = watch_->Add(path);
    FileStamp again;
    // If the file vanishes between the two looks, the new watch is released and the path counts as
    // missing.
    if (!RegularFile(path, again)) {
        Release(entry);
        missing_[path] = frame_;
        return nullptr;
    }
    entry.fileSize = again.size;
    entry.modified = again.modified;
    entry.verified = true;
    entry.lastUsedFrame = frame_;
    Entry& added = entries_.emplace(path, std::move(entry)).first->second;
    if (!prefetched_.empty())
        UsePrefetched(added, path);
    return &added;
}

// A failed decode sets loadable to false, so the file is not decoded again until a changed stamp
// or a missing file replaces the entry.
cairo_surface_t* PictureCache::Original(Entry& entry, const std::string& path) {
    if (!entry.loadable)
        return nullptr;
    if (entry.original == nullptr) {
        entry.original = Decode(path);
        entry.loadable = entry.original != nullptr;
    }
    if (entry.original != nullptr)
        entry.originalUsedFrame = frame_;
    return entry.original;
}

// With caching off, the surface stays in uncached_ until EndFrame, so it remains valid for the
// rest of the frame.
cairo_surface_t* PictureCache::Get(const std::string& stored) {
    const std::string& path = Locate(stored);
    if (!caching_) {
        FileStamp info;
        if (!RegularFile(path, info))
            return nullptr;
        cairo_surface_t* surface = Decode(path);
        if (surface != nullptr)
            uncached_.push_back(surface);
        return surface;
    }
    Entry* entry = Lookup(path);
    return entry != nullptr ? Original(*entry, path) : nullptr;
}

cairo_surface_t* PictureCache::AddScaled(Entry& entry, cairo_surface_t* surface, int32_t width,
                                         int32_t height) {
    // Evicts by order of insertion, not by last use; for example, with four copies held, a fifth
    // size destroys scaled[0].
    if (entry.scaled.size() >= kMaxScaledPerPicture) {
        cairo_surface_destroy(entry.scaled.front().surface);
        entry.scaled.erase(entry.scaled.begin());
    }
    entry.scaled.push_back(Scaled{width, height, surface, frame_});
    return surface;
}

// Sizes that KeepableScaledCopy rejects are not cached; those requests fall back to Get and the
// original surface.
cairo_surface_t* PictureCache::GetScaled(const std::string& stored, int32_t width, int32_t height) {
    if (!caching_ || !KeepableScaledCopy(width, height))
        return Get(stored);
    const std::string& path = Locate(stored);
    Entry* entry = Lookup(path);
    if (entry == nullptr || !entry->loadable)
        return nullptr;
    for (Scaled& scaled : entry->scaled) {
        if (scaled.width == width && scaled.height == height) {
            scaled.lastUsedFrame = frame_;
            return scaled.surface;
        }
    }
    cairo_surface_t* original = Original(*entry, path);
    if (original == nullptr)
        return nullptr;
    // If scaling fails, the original is returned unscaled and nothing is added to the cache.
    cairo_surface_t* surface = ScalePictureNearest(original, width, height);
    if (surface == nullptr)
        return original;
    return AddScaled(*entry, surface, width, height);
}

// A job is made only for a size KeepableScaledCopy accepts, of a loadable picture that lacks that
// size, one per path; with fewer than two jobs, everything is left to GetScaled.
void PictureCache::Prepare(const std::vector<PictureRequest>& asked) {
    if (!caching_)
        return;
    std::vector<PictureRequest> requests;
    requests.reserve(asked.size());
    for (const PictureRequest& request : asked)
        requests.push_back({Locate(request.path), request.width, request.height});
    // What is missing: the decode (when the original is not held) and the scaled copy.
    struct Job {
        const PictureRequest* request = nullptr;
        cairo_surface_t* original = nullptr;  // held by the entry already, or decoded here
        bool decoded = false;
        bool loadable = false;
        bool keepOriginal = true;
        cairo_surface_t* scaled = nullptr;
    };
    std::vector<Job> jobs;
    std::unordered_set<std::string> paths;
    // Counts the requests that name each path; a path asked for at only one size drops its freshly
    // decoded original once the scaled copy exists.
    std::unordered_map<std::string, int> sizesAsked;
    for (const PictureRequest& request : requests)
        ++sizesAsked[request.path];
    for (const PictureRequest& request : requests) {
        if (!KeepableScaledCopy(request.width, request.height))
            continue;
        Entry* entry = Lookup(request.path);
        if (entry == nullptr || !entry->loadable)
            continue;
        const bool ready =
            std::any_of(entry->scaled.begin(), entry->scaled.end(), [&](const Scaled& s) {
                return s.width == request.width && s.height == request.height;
            });
        // One job per path, so no two threads share a picture; other sizes of it are made by
        // GetScaled afterwards.
        if (ready || paths.count(request.path) != 0)
            continue;
        paths.insert(request.path);
        // decoded is true when the entry holds no original, so the job must decode it; otherwise
        // the job borrows the entry's original and must not free it.
        Job job{&request, entry->original, entry->original == nullptr};
        // A picture asked for at one size only is not kept whole: its memory goes straight back
        // to the thread that decodes the next one, instead of every original of a newly opened
        // layout being held at once.
        job.keepOriginal = !job.decoded || sizesAsked[request.path] > 1;
        jobs.push_back(job);
    }
    if (jobs.size() < 2)
        return;  // GetScaled does a single one just as well
    // Each thread takes jobs first, first + step, and so on; for example, with 3 threads and 7
    // jobs, thread 1 does jobs 1 and 4. The jobs touch no cache state, and their results are
    // applied only after the joins.
    auto run = [&jobs](size_t first, size_t step) {
        for (size_t i = first; i < jobs.size(); i += step) {
            Job& job = jobs[i];
            if (job.decoded)
                job.original = LoadPictureSurface(job.request->path);
            job.loadable = job.original != nullptr;
            if (job.original != nullptr)
                job.scaled =
                    ScalePictureNearest(job.original, job.request->width, job.request->height);
            // If scaling fails, the original is kept even when it was not wanted, so the entry
            // still has a surface to draw.
            if (!job.keepOriginal && job.scaled != nullptr) {
                cairo_surface_destroy(job.original);
                job.original = nullptr;
            }
        }
    };
    // Uses between 1 and min(8, jobs) threads, and a reported concurrency of 0 becomes 1; for
    // example, 16 cores and 5 jobs give 5 threads, 4 of them newly started.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1,
                                              std::min<size_t>(8, jobs.size()));
    std::vector<std::thread> workers;
    std::vector<size_t> notStarted;
    for (size_t t = 1; t < threads; ++t) {
        // A thread the system refuses leaves its share to this one.
        try {
            workers.emplace_back(run, t, threads);
        } catch (const std::system_error&) {
            notStarted.push_back(t);
        }
    }
    // The calling thread runs stride 0 and then every stride whose thread could not start, so
    // every job runs.
    run(0, threads);
    for (const size_t t : notStarted)
        run(t, threads);
    for (std::thread& worker : workers)
        worker.join();
    for (Job& job : jobs) {
        // Each job's path got its entry from Lookup earlier in this call; decodeCount_ and the
        // entries change only here, on this thread, after the joins.
        Entry& entry = entries_.find(job.request->path)->second;
        if (job.decoded) {
            ++decodeCount_;
            entry.original = job.original;
            entry.loadable = job.loadable;
        }
        if (entry.original != nullptr)
            entry.originalUsedFrame = frame_;
        if (job.scaled != nullptr)
            AddScaled(entry, job.scaled, job.request->width, job.request->height);
    }
}

}  // namespace marlo
