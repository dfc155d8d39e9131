#include "sheet/sheet_pictures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "pictures/jpeg_original.h"
#include "pictures/picture_file.h"
#include "pictures/picture_location.h"

namespace marlo {
namespace {

// A JPEG file larger than this is decoded like any other picture (and its pixels limited).
constexpr size_t kMaxEmbeddedJpegBytes = 64u * 1024 * 1024;

void FreeBytes(void* bytes) {
    delete static_cast<std::vector<uint8_t>*>(bytes);
}

}  // namespace

SheetPictures::SheetPictures(PictureCache& cache, double maxDpi) : cache_(cache), maxDpi_(maxDpi) {}

SheetPictures::~SheetPictures() {
    for (auto& [key, surface] : made_) {
        if (surface != nullptr)
            cairo_surface_destroy(surface);
    }
    for (auto& [path, surface] : jpegs_) {
        if (surface != nullptr)
            cairo_surface_destroy(surface);
    }
}

std::pair<int32_t, int32_t> SheetPictures::PrintedPixels(int32_t width, int32_t height,
                                                         double widthMm, double heightMm,
                                                         double maxDpi) {
    const auto limit = [maxDpi](int32_t pixels, double mm) {
        const double finest = std::ceil(mm / 25.4 * maxDpi);
        if (!(finest < pixels))
            return pixels;
        return static_cast<int32_t>(std::max(1.0, finest));
    };
    return {limit(width, widthMm), limit(height, heightMm)};
}

void SheetPictures::SetLayoutFolder(const std::string& folder) {
    folder_ = folder;
    cache_.SetLayoutFolder(folder);
}

cairo_surface_t* SheetPictures::ForBox(const std::string& path, double widthMm, double heightMm,
                                       bool vectorTarget) {
    if (path.empty() || !(widthMm > 0.0) || !(heightMm > 0.0))
        return nullptr;
    if (vectorTarget) {
        if (cairo_surface_t* embedded = Embeddable(path, widthMm, heightMm))
            return embedded;
    }
    return Decoded(path, widthMm, heightMm);
}

cairo_surface_t* SheetPictures::Embeddable(const std::string& path, double widthMm,
                                           double heightMm) {
    const std::string file = LocatePicture(path, folder_).path;
    auto found = jpegs_.find(file);
    if (found == jpegs_.end()) {
        cairo_surface_t* surface = nullptr;
        if (std::optional<JpegOriginal> jpeg = ReadJpegOriginal(file, kMaxEmbeddedJpegBytes)) {
            // The pixels stay blank: PDF and SVG documents take the JPEG's bytes instead, and
            // Cairo never reads them. Memory that is never touched costs nothing.
            surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, jpeg->frame.width,
                                                 jpeg->frame.height);
            auto* bytes = new std::vector<uint8_t>(std::move(jpeg->bytes));
            if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
                cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, bytes->data(),
                                            bytes->size(), FreeBytes,
                                            bytes) != CAIRO_STATUS_SUCCESS) {
                FreeBytes(bytes);
                cairo_surface_destroy(surface);
                surface = nullptr;
            }
        }
        found = jpegs_.emplace(file, surface).first;
    }
    cairo_surface_t* surface = found->second;
    if (surface == nullptr)
        return nullptr;
    // One that would print finer than maxDpi is decoded and made smaller instead.
    const int32_t width = cairo_image_surface_get_width(surface);
    const int32_t height = cairo_image_surface_get_height(surface);
    if (PrintedPixels(width, height, widthMm, heightMm, maxDpi_) != std::make_pair(width, height))
        return nullptr;
    return surface;
}

cairo_surface_t* SheetPictures::Decoded(const std::string& path, double widthMm, double heightMm) {
    cairo_surface_t* original = cache_.Get(path);
    if (original == nullptr)
        return nullptr;
    const int32_t width = cairo_image_surface_get_width(original);
    const int32_t height = cairo_image_surface_get_height(original);
    const auto [printedWidth, printedHeight] =
        PrintedPixels(width, height, widthMm, heightMm, maxDpi_);
    const Key key{LocatePicture(path, folder_).path, printedWidth, printedHeight};
    if (const auto found = made_.find(key); found != made_.end())
        return found->second;
    cairo_surface_t* surface = printedWidth == width && printedHeight == height
                                   ? cairo_surface_reference(original)
                                   : ScalePictureNearest(original, printedWidth, printedHeight);
    made_[key] = surface;
    return surface;
}

}  // namespace marlo
