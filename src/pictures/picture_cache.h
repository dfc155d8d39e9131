#pragma once

#include <cairo.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pictures/file_watch.h"
#include "pictures/picture_location.h"
#include "pictures/picture_prefetch.h"
#include "pictures/picture_request.h"

namespace marlo {

// Key and background pictures, keyed by the file they are read from, each kept as the copy scaled
// to the size it is drawn at; a redraw does not decode again, yet a picture changed on disk is
// drawn anew at the next redraw. Files are watched (inotify) so that a frame checks them once, in
// BeginFrame, rather than stat() each one at every use; a file that cannot be watched is stat()ed
// at each use. The decoded original is dropped once a frame has made no new copy from it, and
// decoded again when a new size is wanted.
//
//   cache.BeginFrame();
//   cache.Prepare(requests);  // optional: decodes what is missing, in parallel
//   if (cairo_surface_t* picture = cache.GetScaled(path, w, h)) { ...draw... }
//   cache.EndFrame();  // forgets pictures the frame did not use
//
// Surfaces returned by Get and GetScaled are owned by the cache and stay valid until EndFrame.
class PictureCache {
public:
    PictureCache();
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // With caching off every Get decodes the file again (for measurements and comparisons).
    void SetCaching(bool enabled);

    // The folder of the layout file the pictures' paths come from (empty for a layout without a
    // file): paths are looked up from it as LocatePicture says (picture_location.h).
    void SetLayoutFolder(const std::string& folder);

    // True when a picture file used before, or one that was missing, may have changed since the
    // last frame: what is on screen from earlier frames may then be out of date.
    bool BeginFrame();
    // A frame that drew only part of the canvas keeps the pictures it did not use.
    void EndFrame(bool wholeFrame = true);

    // Paths below are as the layout stores them.

    // Decodes and scales the requested pictures that are not ready, on several threads when there
    // are several; GetScaled then finds them.
    void Prepare(const std::vector<PictureRequest>& requests);

    // The decoded picture (CAIRO_FORMAT_RGB24 when opaque, else ARGB32), or nullptr when the file
    // is missing, not a regular file, not a picture this program reads, or over kMaxPicturePixels
    // (picture_header.h).
    cairo_surface_t* Get(const std::string& path);

    // The picture resampled to exactly width x height by nearest neighbour (as
    // DrawPictureStretched would), kept so that a redraw at the same size only copies pixels.
    // Falls back to the decoded picture when the size is too large to keep or caching is off;
    // nullptr when the picture does not load.
    cairo_surface_t* GetScaled(const std::string& path, int32_t width, int32_t height);

    // Pictures being decoded and scaled ahead of the first frame: the next BeginFrame waits for
    // them, and that frame uses the copies of each whose file has not changed since instead of
    // decoding it again.
    void AdoptPrefetch(std::shared_ptr<PicturePrefetch> prefetch);

    // Number of decodes attempted so far; lets tests see whether the cache was used.
    int64_t DecodeCount() const { return decodeCount_; }
    size_t CachedCount() const { return entries_.size(); }
    // Decoded originals held at the moment (scaled copies not counted).
    size_t OriginalsHeld() const;

private:
    struct Scaled {
        int32_t width = 0;
        int32_t height = 0;
        cairo_surface_t* surface = nullptr;
        uint64_t lastUsedFrame = 0;
    };
    struct Entry {
        int64_t fileSize = 0;
        timespec modified{};
        int watch = -1;                       // FileWatch id; -1: checked with stat() at each use
        bool verified = false;                // the stamp above still holds; needs no stat()
        bool loadable = true;                 // false: the file did not decode
        cairo_surface_t* original = nullptr;  // decoded picture, while it is needed
        uint64_t originalUsedFrame = 0;       // handed out by Get, or a copy was made from it
        uint64_t lastUsedFrame = 0;
        std::vector<Scaled> scaled;
    };

    void Release(Entry& entry);
    // Gives a fresh entry the copies made ahead for its path, when the file is unchanged.
    void UsePrefetched(Entry& entry, const std::string& path);
    Entry* Lookup(const std::string& path);
    // The decoded picture of the entry, decoding the file when it is not held; nullptr when it
    // does not load.
    cairo_surface_t* Original(Entry& entry, const std::string& path);
    cairo_surface_t* AddScaled(Entry& entry, cairo_surface_t* surface, int32_t width,
                               int32_t height);

    cairo_surface_t* Decode(const std::string& path);
    // The file a stored path is read from, remembered until the folder changes or a frame finds
    // files changed, appeared or gone.
    const std::string& Locate(const std::string& stored);

    bool caching_ = true;
    uint64_t frame_ = 0;
    int64_t decodeCount_ = 0;
    std::unique_ptr<FileWatch> watch_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, uint64_t> missing_;  // path -> last frame it was asked for
    std::vector<cairo_surface_t*> uncached_;             // decoded this frame with caching off
    std::shared_ptr<PicturePrefetch> prefetch_;
    std::unordered_map<std::string, PrefetchedPicture> prefetched_;  // not yet used, this frame
    std::string layoutFolder_;
    std::unordered_map<std::string, PictureLocation> located_;  // stored path -> where it is read
};

}  // namespace marlo
