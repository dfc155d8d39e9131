#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace marlo {

// The size a PNG's header declares, when every chunk of the file is one a viewer draws exactly as
// this program does: the image data, palette, transparency and sRGB marks, resolution and text.
// A PNG with a gamma, chromaticity or colour profile chunk (a viewer would correct its colours,
// this program shows the stored values), an animation or any other chunk gives nothing, as do
// cut-off bytes and anything that is no PNG.
struct PngFrame {
    int32_t width = 0;
    int32_t height = 0;
};
std::optional<PngFrame> ReadPlainPngFrame(std::span<const uint8_t> bytes);

// A PNG picture file's own bytes, for a document to carry unchanged instead of encoding the
// decoded pixels again.
struct PngOriginal {
    std::vector<uint8_t> bytes;
    PngFrame frame;
};

// The file when ReadPlainPngFrame accepts it; nothing when it is missing, unreadable, larger than
// maxBytes or another kind of file.
std::optional<PngOriginal> ReadPngOriginal(const std::string& path, size_t maxBytes);

}  // namespace marlo
