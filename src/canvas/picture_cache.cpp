#include "canvas/picture_cache.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>

namespace marlo {
namespace {

// Copies a pixbuf (RGB or RGBA, straight alpha) into a premultiplied ARGB32 Cairo surface.
cairo_surface_t* SurfaceFromPixbuf(GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (hasAlpha ? 4 : 3))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    const int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    const int dstStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const guchar* s = src + static_cast<ptrdiff_t>(y) * srcStride;
        auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstStride);
        for (int x = 0; x < width; ++x, s += channels) {
            const uint32_t a = hasAlpha ? s[3] : 255u;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            d[x] = (a << 24) | (pre(s[0]) << 16) | (pre(s[1]) << 8) | pre(s[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

bool RegularFile(const std::string& path, struct stat& info) {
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
    if (width <= 0 || height <= 0 ||
        static_cast<int64_t>(width) * static_cast<int64_t>(height) > kMaxPicturePixels)
        return nullptr;
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
    if (error != nullptr)
        g_error_free(error);
    if (pixbuf == nullptr)
        return nullptr;
    cairo_surface_t* surface = nullptr;
    // The header may understate the size; check what was actually decoded too.
    const int64_t pixels = static_cast<int64_t>(gdk_pixbuf_get_width(pixbuf)) *
                           static_cast<int64_t>(gdk_pixbuf_get_height(pixbuf));
    if (pixels <= kMaxPicturePixels)
        surface = SurfaceFromPixbuf(pixbuf);
    g_object_unref(pixbuf);
    return surface;
}

PictureCache::~PictureCache() {
    for (auto& [path, entry] : entries_) {
        if (entry.surface != nullptr)
            cairo_surface_destroy(entry.surface);
    }
    for (cairo_surface_t* surface : uncached_)
        cairo_surface_destroy(surface);
}

void PictureCache::SetCaching(bool enabled) {
    caching_ = enabled;
    if (!enabled) {
        ++frame_;
        EndFrame();
    }
}

void PictureCache::BeginFrame() {
    ++frame_;
}

void PictureCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsedFrame != frame_) {
            if (it->second.surface != nullptr)
                cairo_surface_destroy(it->second.surface);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (cairo_surface_t* surface : uncached_)
        cairo_surface_destroy(surface);
    uncached_.clear();
}

cairo_surface_t* PictureCache::Decode(const std::string& path) {
    ++decodeCount_;
    return LoadPictureSurface(path);
}

cairo_surface_t* PictureCache::Get(const std::string& path) {
    struct stat info {};
    if (!RegularFile(path, info))
        return nullptr;
    if (!caching_) {
        cairo_surface_t* surface = Decode(path);
        if (surface != nullptr)
            uncached_.push_back(surface);
        return surface;
    }
    auto it = entries_.find(path);
    if (it != entries_.end()) {
        Entry& entry = it->second;
        const bool unchanged = entry.fileSize == static_cast<int64_t>(info.st_size) &&
                               entry.modified.tv_sec == info.st_mtim.tv_sec &&
                               entry.modified.tv_nsec == info.st_mtim.tv_nsec;
        if (unchanged) {
            entry.lastUsedFrame = frame_;
            return entry.surface;
        }
        if (entry.surface != nullptr)
            cairo_surface_destroy(entry.surface);
        entries_.erase(it);
    }
    Entry entry;
    entry.fileSize = static_cast<int64_t>(info.st_size);
    entry.modified = info.st_mtim;
    entry.surface = Decode(path);
    entry.lastUsedFrame = frame_;
    cairo_surface_t* surface = entry.surface;
    entries_.emplace(path, entry);
    return surface;
}

}  // namespace marlo
