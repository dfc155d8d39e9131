/*
 * Loads picture files into Cairo surfaces and keeps them between redraws. LoadPictureSurface
 * checks the file, the header's size and the decoded size before converting the pixbuf to a
 * premultiplied surface. PictureCache wraps it with a map from path to entry, each stamped with
 * the file's size, its modification time and the frame that last used it. BeginFrame advances the
 * frame counter, Get and GetScaled stamp what they touch, and EndFrame destroys every entry and
 * scaled copy not stamped with the current frame. Anything kept must therefore be looked up
 * between BeginFrame and EndFrame.
 */
#include "canvas/picture_cache.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "canvas/gdi_primitives.h"
#include "canvas/picture_decoder.h"

namespace marlo {
namespace {

// Copies a pixbuf (RGB or RGBA, straight alpha unless premultiplied) into a premultiplied ARGB32
// Cairo surface.
cairo_surface_t* SurfaceFromPixbuf(GdkPixbuf* pixbuf, bool premultiplied) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    // Only 8-bit samples with at least three channels (four with alpha) are accepted; anything
    // else yields nullptr.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (hasAlpha ? 4 : 3))
        return nullptr;
    bool opaque = !hasAlpha;
    // A picture with an alpha channel whose every alpha byte is 255 is treated as opaque.
    if (hasAlpha) {
        opaque = true;
        const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
        const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
        for (int y = 0; y < height && opaque; ++y) {
            const guchar* row = pixels + static_cast<ptrdiff_t>(y) * rowstride;
            for (int x = 0; x < width; ++x) {
                if (row[x * channels + 3] != 255) {
                    opaque = false;
                    break;
                }
            }
        }
    }
    // Opaque pictures need no blending, which lets Cairo copy them on its fastest path.
    cairo_surface_t* surface = cairo_image_surface_create(
        opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Flushed before the pixels are written directly, as Cairo requires, and marked dirty
    // afterwards.
    cairo_surface_flush(surface);
    const int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    const int dstStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const guchar* s = src + static_cast<ptrdiff_t>(y) * srcStride;
        auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstStride);
        for (int x = 0; x < width; ++x, s += channels) {
            // Cairo's pixel is 0xAARRGGBB in a native-endian 32-bit word; opaque pictures take
            // alpha 255 whatever the source holds.
            const uint32_t a = hasAlpha && !opaque ? s[3] : 255u;
            auto pre = [a, premultiplied](uint32_t c) {
                // Straight alpha is multiplied and rounded: c 200 with a 128 gives (25600 + 127) /
                // 255 = 100. Colours already premultiplied are only capped at alpha, so no channel
                // exceeds it.
                return premultiplied ? std::min(c, a) : (c * a + 127) / 255;
            };
            d[x] = (a << 24) | (pre(s[0]) << 16) | (pre(s[1]) << 8) | pre(s[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

bool RegularFile(const std::string& path, struct stat& info) {
    // An empty path is rejected before stat; folders and other non-regular files count as missing.
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

cairo_surface_t* LoadPictureSurface(const std::string& path) {
    struct stat info {};
    if (!RegularFile(path, info))
        return nullptr;
    int width = 0;
    int height = 0;
    if (gdk_pixbuf_get_file_info(path.c_str(), &width, &height) == nullptr)
        return nullptr;
    // The header's size is checked before decoding, so an oversized picture is never decoded; the
    // product is taken in 64 bits, as 100000 x 100000 would overflow 32 bits.
    if (width <= 0 || height <= 0 ||
        static_cast<int64_t>(width) * static_cast<int64_t>(height) > kMaxPicturePixels)
        return nullptr;
    const DecodedPicture decoded = DecodePictureFile(path);
    GdkPixbuf* pixbuf = decoded.pixbuf;
    if (pixbuf == nullptr)
        return nullptr;
    cairo_surface_t* surface = nullptr;
    // The header may understate the size; check what was actually decoded too.
    const int64_t pixels = static_cast<int64_t>(gdk_pixbuf_get_width(pixbuf)) *
                           static_cast<int64_t>(gdk_pixbuf_get_height(pixbuf));
    if (pixels <= kMaxPicturePixels)
        surface = SurfaceFromPixbuf(pixbuf, decoded.premultiplied);
    g_object_unref(pixbuf);
    return surface;
}

cairo_surface_t* ScalePictureNearest(cairo_surface_t* picture, int32_t width, int32_t height) {
    if (picture == nullptr || width <= 0 || height <= 0)
        return nullptr;
    cairo_surface_t* scaled =
        cairo_image_surface_create(cairo_image_surface_get_format(picture), width, height);
    if (cairo_surface_status(scaled) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(scaled);
        return nullptr;
    }
    // Drawn through the same stretch as the canvas, so a scaled copy draws identically.
    cairo_t* cr = cairo_create(scaled);
    const DrawTarget target{scaled, cr, width, height};
    CopyPictureStretched(target, picture, 0, 0, width, height);
    cairo_destroy(cr);
    return scaled;
}

void PictureCache::Release(Entry& entry) {
    // Scaled copies are never null, since GetScaled keeps only ones that were created; the decoded
    // surface is null for a file that did not decode.
    if (entry.surface != nullptr)
        cairo_surface_destroy(entry.surface);
    entry.surface = nullptr;
    for (Scaled& scaled : entry.scaled)
        cairo_surface_destroy(scaled.surface);
    entry.scaled.clear();
}

PictureCache::~PictureCache() {
    for (auto& [path, entry] : entries_)
        Release(entry);
    for (cairo_surface_t* surface : uncached_)
        cairo_surface_destroy(surface);
}

void PictureCache::SetCaching(bool enabled) {
    caching_ = enabled;
    if (!enabled) {
        // Advancing the frame before EndFrame makes every entry look unused, so turning caching
        // off frees all cached pictures at once.
        ++frame_;
        EndFrame();
    }
}

void PictureCache::BeginFrame() {
    ++frame_;
}

void PictureCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        // An entry not used this frame is dropped; a used one still loses any scaled copies the
        // frame did not ask for.
        if (entry.lastUsedFrame != frame_) {
            Release(entry);
            it = entries_.erase(it);
            continue;
        }
        std::erase_if(entry.scaled, [this](const Scaled& scaled) {
            if (scaled.lastUsedFrame == frame_)
                return false;
            cairo_surface_destroy(scaled.surface);
            return true;
        });
        ++it;
    }
    for (cairo_surface_t* surface : uncached_)
        cairo_surface_destroy(surface);
    uncached_.clear();
}

cairo_surface_t* PictureCache::Decode(const std::string& path) {
    // Counts every attempt, including failed decodes.
    ++decodeCount_;
    return LoadPictureSurface(path);
}

PictureCache::Entry* PictureCache::Lookup(const std::string& path) {
    // A picture already checked in this frame (the selected key is drawn twice) is not checked
    // again.
    if (auto known = entries_.find(path);
        known != entries_.end() && known->second.lastUsedFrame == frame_)
        return &known->second;
    struct stat info {};
    if (!RegularFile(path, info))
        return nullptr;
    auto it = entries_.find(path);
    if (it != entries_.end()) {
        Entry& entry = it->second;
        // Size and modification time, to the nanosecond, stand in for the file's content; a match
        // reuses the entry without decoding.
        const bool unchanged = entry.fileSize == static_cast<int64_t>(info.st_size) &&
                               entry.modified.tv_sec == info.st_mtim.tv_sec &&
                               entry.modified.tv_nsec == info.st_mtim.tv_nsec;
        if (unchanged) {
            entry.lastUsedFrame = frame_;
            return &entry;
        }
        // A changed file drops the old surface and its scaled copies and is decoded anew.
        Release(entry);
        entries_.erase(it);
    }
    Entry entry;
    entry.fileSize = static_cast<int64_t>(info.st_size);
    entry.modified = info.st_mtim;
    // A file that fails to decode is still cached with a null surface, so it is not decoded again
    // at every redraw until the file changes.
    entry.surface = Decode(path);
    entry.lastUsedFrame = frame_;
    return &entries_.emplace(path, std::move(entry)).first->second;
}

cairo_surface_t* PictureCache::Get(const std::string& path) {
    if (!caching_) {
        struct stat info {};
        if (!RegularFile(path, info))
            return nullptr;
        cairo_surface_t* surface = Decode(path);
        // With caching off, each decode is kept only until EndFrame, which frees it.
        if (surface != nullptr)
            uncached_.push_back(surface);
        return surface;
    }
    Entry* entry = Lookup(path);
    return entry != nullptr ? entry->surface : nullptr;
}

cairo_surface_t* PictureCache::GetScaled(const std::string& path, int32_t width, int32_t height) {
    // Scaled copies bigger than this are not kept; such pictures are stretched at each redraw.
    constexpr int64_t kMaxScaledPixels = 16LL * 1024 * 1024;
    constexpr size_t kMaxScaledPerPicture = 4;
    if (!caching_ || width <= 0 || height <= 0 ||
        static_cast<int64_t>(width) * height > kMaxScaledPixels)
        return Get(path);
    Entry* entry = Lookup(path);
    if (entry == nullptr || entry->surface == nullptr)
        return nullptr;
    for (Scaled& scaled : entry->scaled) {
        if (scaled.width == width && scaled.height == height) {
            scaled.lastUsedFrame = frame_;
            return scaled.surface;
        }
    }
    // At most four sizes are kept per picture; the copy created earliest is evicted to make room.
    if (entry->scaled.size() >= kMaxScaledPerPicture) {
        cairo_surface_destroy(entry->scaled.front().surface);
        entry->scaled.erase(entry->scaled.begin());
    }
    cairo_surface_t* surface = ScalePictureNearest(entry->surface, width, height);
    if (surface == nullptr)
        return entry->surface;
    entry->scaled.push_back(Scaled{width, height, surface, frame_});
    return surface;
}

}  // namespace marlo
