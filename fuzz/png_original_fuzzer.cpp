// Feeds arbitrary bytes to the reader that decides whether a PNG file may be carried unchanged into
// a document, and holds it to the picture header reader: a file it accepts is a PNG of the size
// the header reader finds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "pictures/picture_header.h"
#include "pictures/png_original.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<marlo::PngFrame> frame =
        marlo::ReadPlainPngFrame(std::span<const uint8_t>(data, size));
    if (!frame)
        return 0;
    if (frame->width <= 0 || frame->height <= 0)
        __builtin_trap();
    marlo::MemoryPictureBytes bytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const marlo::PictureHeaderRead header = marlo::ReadPictureHeader(bytes);
    if (!header.header || header.header->format != marlo::PictureFormat::Png ||
        header.header->width != frame->width || header.header->height != frame->height)
        __builtin_trap();
    return 0;
}
