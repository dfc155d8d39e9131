#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace marlo {

// What a JPEG's frame header declares.
struct JpegFrame {
    int32_t width = 0;
    int32_t height = 0;
    int components = 0;  // 1 grey, 3 colour
};

// The frame of a JPEG a PDF or SVG reader decodes as it is: 8-bit baseline, extended or
// progressive Huffman coding with one or three components and a size in the header. Anything
// else (CMYK, 12-bit, lossless or arithmetic coding, a cut-off header, no JPEG at all) gives
// nothing, and such pictures are decoded and embedded as pixels instead.
std::optional<JpegFrame> ReadJpegFrame(std::span<const uint8_t> bytes);

// A JPEG picture file's own bytes with its frame, for embedding unchanged instead of decoding and
// compressing it again.
struct JpegOriginal {
    std::vector<uint8_t> bytes;
    JpegFrame frame;
};

// The file when ReadJpegFrame accepts it and its size is within the picture limits; nothing when
// it is missing, unreadable, larger than maxBytes or another kind of file.
std::optional<JpegOriginal> ReadJpegOriginal(const std::string& path, size_t maxBytes);

}  // namespace marlo
