#include "pictures/picture_file.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "pictures/picture_decoder.h"
#include "pictures/png_picture_reader.h"
#include "raster/gdi_primitives.h"

namespace marlo {
namespace {

// Copies a pixbuf (RGB or RGBA, straight alpha unless premultiplied) into a premultiplied ARGB32
// Cairo surface.
cairo_surface_t* SurfaceFromPixbuf(GdkPixbuf* pixbuf, bool premultiplied) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (hasAlpha ? 4 : 3))
        return nullptr;
    bool opaque = !hasAlpha;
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
    cairo_surface_flush(surface);
    const int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    const int dstStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const guchar* s = src + static_cast<ptrdiff_t>(y) * srcStride;
        auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstStride);
        for (int x = 0; x < width; ++x, s += channels) {
            const uint32_t a = hasAlpha && !opaque ? s[3] : 255u;
            auto pre = [a, premultiplied](uint32_t c) {
                return premultiplied ? std::min(c, a) : (c * a + 127) / 255;
            };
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
    const PlainPngRead plainPng = ReadPlainPng(path, kMaxPicturePixels);
    if (plainPng.handled)
        return plainPng.surface;
    if (const std::optional<PictureSize> webp = ReadWebpSize(ReadFileStart(path, 30))) {
        if (webp->width * webp->height > kMaxPicturePixels)
            return nullptr;
    }
    int width = 0;
    int height = 0;
    if (gdk_pixbuf_get_file_info(path.c_str(), &width, &height) == nullptr)
        return nullptr;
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

}  // namespace marlo
