/*
 * Turns a path into a decoded cairo surface. The file is opened and checked, and its header is
 * read through FilePictureBytes for format and size. An oversized picture is refused, and only
 * then are pixels decoded: a plain PNG in this process, anything else in the decoder process.
 * ScalePictureNearest makes sized copies of the result.
 */
#include "pictures/picture_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "pictures/file_access.h"
#include "pictures/picture_failure.h"
#include "pictures/png_picture_reader.h"
#include "raster/gdi_primitives.h"

namespace marlo {
namespace {

class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { ::close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

PictureLoad Failed(std::string why) {
    return {nullptr, std::move(why)};
}

}  // namespace

PictureLoad LoadPicture(const std::string& path, const DecoderLimits& limits) {
    // Not blocking: a named pipe given as a picture must not hang the open.
    const int fd = path.empty() ? -1 : OpenPictureFile(path);
    // An empty path is never opened and gets the system's text for ENOENT, like any missing file.
    if (fd < 0)
        return Failed(std::strerror(path.empty() ? ENOENT : errno));
    // Made only once fd is valid, so -1 is never closed; every later return closes the descriptor.
    const FileCloser closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Failed(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return Failed(picture_failure::kNotRegular);
    FilePictureBytes bytes(fd, static_cast<uint64_t>(info.st_size));
    const PictureHeaderRead read = ReadPictureHeader(bytes);
    if (!read.header)
        return Failed(read.problem);
    const PictureHeader& header = *read.header;
    // The limit is checked before any decoding, so an oversized picture costs no pixel memory.
    if (OverPixelLimit(header.width, header.height))
        return Failed(TooManyPixels(header.width, header.height));
    if (header.format == PictureFormat::Png) {
        const PlainPngRead plain = ReadPlainPng(fd, kMaxPicturePixels);
        // A PNG that ReadPlainPng declines falls through to the decoder process.
        if (plain.handled)
            return {plain.surface, plain.failure};
    }
    const ProcessDecode decoded =
        DecodeInDecoderProcess(fd, header.format, BudgetFor(limits, header));
    return {decoded.surface, decoded.failure};
}

cairo_surface_t* LoadPictureSurface(const std::string& path) {
    return LoadPicture(path).surface;
}

cairo_surface_t* ScalePictureNearest(cairo_surface_t* picture, int32_t width, int32_t height) {
    if (picture == nullptr || width <= 0 || height <= 0)
        return nullptr;
    cairo_surface_t* scaled =
        cairo_image_surface_create(cairo_image_surface_get_format(picture), width, height);
    // cairo reports failure with an error surface, not null, and that surface must still be
    // destroyed.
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
