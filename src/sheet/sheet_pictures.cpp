/*
 * Supplies pictures for a legend sheet as Cairo image surfaces, no finer than maxDpi for the box
 * each one fills, and keeps them for the object's life. For targets other than Pixels, a JPEG
 * whose pixels need no reducing is passed on as a blank surface that carries the file's bytes as
 * MIME data. Otherwise the picture comes from the PictureCache and is shrunk by nearest-neighbour
 * scaling when it would print too fine. SVG output also gets PNG bytes attached. SetLayoutFolder
 * sets the folder that paths resolve against, here and in the cache. Callers borrow the returned
 * surfaces, and the destructor destroys them.
 */
#include "sheet/sheet_pictures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "pictures/jpeg_original.h"
#include "pictures/picture_file.h"
#include "pictures/picture_location.h"
#include "pictures/png_original.h"
#include "sheet/png_file.h"

namespace marlo {
namespace {

// A JPEG or PNG file larger than this is decoded like any other picture (and its pixels limited).
constexpr size_t kMaxEmbeddedFileBytes = 64u * 1024 * 1024;

// The destroy callback handed to Cairo with each byte vector; it deletes the vector allocated with
// new.
void FreeBytes(void* bytes) {
    delete static_cast<std::vector<uint8_t>*>(bytes);
}

}  // namespace

SheetPictures::SheetPictures(PictureCache& cache, double maxDpi) : cache_(cache), maxDpi_(maxDpi) {}

// Null entries record failed attempts and are skipped.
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
    // A side keeps its pixel count unless the box at maxDpi needs fewer. At 300 dpi a 50.8 mm side
    // needs ceil(2 * 300) = 600 pixels, so a 2400-pixel side becomes 600 and a 500-pixel side
    // stays 500. The negated test keeps the pixels when the limit is NaN, and the result is never
    // below 1.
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
                                       PictureTarget target) {
    // Empty paths, and box sides that are zero, negative or NaN, give no picture.
    if (path.empty() || !(widthMm > 0.0) || !(heightMm > 0.0))
        return nullptr;
    // Pixel output cannot use embedded file bytes, so it always decodes.
    if (target != PictureTarget::Pixels) {
        if (cairo_surface_t* embedded = Embeddable(path, widthMm, heightMm))
            return embedded;
    }
    bool ownSize = false;
    cairo_surface_t* picture = Decoded(path, widthMm, heightMm, ownSize);
    // For SVG, a picture whose PNG bytes cannot be attached is refused.
    if (picture != nullptr && target == PictureTarget::Svg) {
        if (!AttachPng(picture, LocatePicture(path, folder_).path, ownSize))
            return nullptr;
    }
    return picture;
}

bool SheetPictures::AttachPng(cairo_surface_t* picture, const std::string& file,
                              bool atItsOwnSize) {
    const unsigned char* attached = nullptr;
    unsigned long length = 0;
    // A surface that already carries PNG bytes, as a cached surface does on its second use, is
    // left as it is.
    cairo_surface_get_mime_data(picture, CAIRO_MIME_TYPE_PNG, &attached, &length);
    if (attached != nullptr)
        return true;
    std::optional<std::vector<uint8_t>> png;
    // The original PNG file is reused only when its frame matches the surface's size, so the
    // attached bytes show the same pixels the surface holds.
    if (atItsOwnSize) {
        if (std::optional<PngOriginal> original = ReadPngOriginal(file, kMaxEmbeddedFileBytes);
            original && original->frame.width == cairo_image_surface_get_width(picture) &&
            original->frame.height == cairo_image_surface_get_height(picture))
            png = std::move(original->bytes);
    }
    if (!png)
        png = EncodePngQuickly(picture);
    if (!png)
        return false;
    auto* bytes = new std::vector<uint8_t>(std::move(*png));
    // On success Cairo owns the bytes and calls FreeBytes when it drops them; on failure they are
    // freed here.
    if (cairo_surface_set_mime_data(picture, CAIRO_MIME_TYPE_PNG, bytes->data(), bytes->size(),
                                    FreeBytes, bytes) != CAIRO_STATUS_SUCCESS) {
        FreeBytes(bytes);
        return false;
    }
    return true;
}

cairo_surface_t* SheetPictures::Embeddable(const std::string& path, double widthMm,
                                           double heightMm) {
    const std::string file = LocatePicture(path, folder_).path;
    // A failed read is cached as null, so a file that is not a usable JPEG is read only once.
    auto found = jpegs_.find(file);
    if (found == jpegs_.end()) {
        cairo_surface_t* surface = nullptr;
        if (std::optional<JpegOriginal> jpeg = ReadJpegOriginal(file, kMaxEmbeddedFileBytes)) {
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
    // The surface is cached per file, but this check runs for each box, so the same JPEG can be
    // embedded for a large box and decoded smaller for a small one.
    if (PrintedPixels(width, height, widthMm, heightMm, maxDpi_) != std::make_pair(width, height))
        return nullptr;
    return surface;
}

cairo_surface_t* SheetPictures::Decoded(const std::string& path, double widthMm, double heightMm,
                                        bool& ownSize) {
    cairo_surface_t* original = cache_.Get(path);
    if (original == nullptr)
        return nullptr;
    const int32_t width = cairo_image_surface_get_width(original);
    const int32_t height = cairo_image_surface_get_height(original);
    const auto [printedWidth, printedHeight] =
        PrintedPixels(width, height, widthMm, heightMm, maxDpi_);
    // ownSize tells the caller the surface holds the file's own pixels, which lets AttachPng reuse
    // the file's bytes.
    ownSize = printedWidth == width && printedHeight == height;
    // Keyed by resolved path and printed size, so boxes that need the same size share one surface.
    const Key key{LocatePicture(path, folder_).path, printedWidth, printedHeight};
    if (const auto found = made_.find(key); found != made_.end())
        return found->second;
    // Either a new reference to the cache's surface or a newly scaled one; made_ holds it and the
    // destructor destroys it. A null result from scaling is cached as well.
    cairo_surface_t* surface = ownSize ? cairo_surface_reference(original)
                                       : ScalePictureNearest(original, printedWidth, printedHeight);
    made_[key] = surface;
    return surface;
}

}  // namespace marlo
