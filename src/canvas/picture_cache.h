#pragma once

#include <cairo.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

namespace marlo {

// Pictures larger than this are treated as not loadable, so a hostile file cannot exhaust memory.
inline constexpr int64_t kMaxPicturePixels = 64LL * 1000 * 1000;

// Decoded key and background pictures, keyed by path and checked against the file's size and
// modification time at every lookup: a redraw does not decode again, yet a picture changed on
// disk is drawn anew at the next redraw.
//
//   cache.BeginFrame();
//   if (cairo_surface_t* picture = cache.Get(path)) { ...draw... }
//   cache.EndFrame();  // forgets pictures the frame did not use
//
// Surfaces returned by Get are owned by the cache and stay valid until EndFrame.
class PictureCache {
public:
    PictureCache() = default;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // With caching off every Get decodes the file again (for measurements and comparisons).
    void SetCaching(bool enabled);

    void BeginFrame();
    void EndFrame();

    // The decoded picture (CAIRO_FORMAT_RGB24 when opaque, else ARGB32), or nullptr when the file
    // is missing, not a regular file, not a picture gdk-pixbuf reads, or over kMaxPicturePixels.
    cairo_surface_t* Get(const std::string& path);

    // The picture resampled to exactly width x height by nearest neighbour (as
    // DrawPictureStretched would), kept beside the decoded picture so that a redraw at the same
    // size only copies pixels. Falls back to the decoded picture when the size is too large to
    // keep or caching is off; nullptr when the picture does not load.
    cairo_surface_t* GetScaled(const std::string& path, int32_t width, int32_t height);

    // Number of decodes attempted so far; lets tests see whether the cache was used.
    int64_t DecodeCount() const { return decodeCount_; }
    size_t CachedCount() const { return entries_.size(); }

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
        cairo_surface_t* surface = nullptr;  // nullptr: the file did not decode
        uint64_t lastUsedFrame = 0;
        std::vector<Scaled> scaled;
    };

    static void Release(Entry& entry);
    Entry* Lookup(const std::string& path);

    cairo_surface_t* Decode(const std::string& path);

    bool caching_ = true;
    uint64_t frame_ = 0;
    int64_t decodeCount_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<cairo_surface_t*> uncached_;  // decoded this frame with caching off
};

// Decodes a picture file without caching; nullptr on any failure. The caller owns the surface.
cairo_surface_t* LoadPictureSurface(const std::string& path);

// A new surface of width x height holding the picture resampled by nearest neighbour at pixel
// centres; nullptr when it cannot be made. The caller owns it.
cairo_surface_t* ScalePictureNearest(cairo_surface_t* picture, int32_t width, int32_t height);

}  // namespace marlo
