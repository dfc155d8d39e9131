/*
 * Finds the frame header of JPEG bytes that can be embedded unchanged, and loads a whole JPEG file
 * for that purpose. ReadJpegFrame walks the marker segments after SOI. It skips stand-alone
 * markers and length-prefixed segments until it reaches a frame header, and gives up at scan data,
 * end of image, a stuffed zero or a segment that runs past the bytes. ReadJpegOriginal checks the
 * file's size against maxBytes and checks SOI before reading the rest of the file. It then accepts
 * the file only if its frame passes those checks and width times height stays within
 * kMaxPicturePixels.
 */
#include "pictures/jpeg_original.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "pictures/picture_header.h"

namespace marlo {
namespace {

// Markers that stand alone, without a length: restart markers, TEM.
bool StandsAlone(uint8_t marker) {
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::optional<JpegFrame> ReadJpegFrame(std::span<const uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    size_t at = 2;
    // At least two bytes must remain for a marker; running out before a frame header is found
    // gives nothing.
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xFF)
            return std::nullopt;
        // Any number of fill bytes may precede a marker.
        while (at < bytes.size() && bytes[at] == 0xFF)
            ++at;
        if (at >= bytes.size())
            return std::nullopt;
        const uint8_t marker = bytes[at++];
        if (StandsAlone(marker))
            continue;
        if (marker == 0xD9 || marker == 0xDA || marker == 0x00)
            return std::nullopt;  // image data or the end before any frame header
        if (at + 2 > bytes.size())
            return std::nullopt;
        // The big-endian length counts its own two bytes but not the marker, so at + length is the
        // next marker; for example, length 0x0011 (17) read at offset 20 moves on to offset 37.
        const size_t length = (static_cast<size_t>(bytes[at]) << 8) | bytes[at + 1];
        if (length < 2 || at + length > bytes.size())
            return std::nullopt;
        // C4 (DHT), C8 (JPG) and CC (DAC) lie in the frame marker range but are not frame headers,
        // so they are skipped like any other segment.
        const bool frameHeader =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frameHeader) {
            at += length;
            continue;
        }
        // Baseline, extended sequential and progressive Huffman frames only.
        if (marker > 0xC2 || length < 8)
            return std::nullopt;
        // After the length come the precision byte, then height and width as two big-endian bytes
        // each, then the component count.
        const uint8_t precision = bytes[at + 2];
        JpegFrame frame;
        frame.height = (bytes[at + 3] << 8) | bytes[at + 4];
        frame.width = (bytes[at + 5] << 8) | bytes[at + 6];
        frame.components = bytes[at + 7];
        if (precision != 8 || frame.width == 0 || frame.height == 0 ||
            (frame.components != 1 && frame.components != 3))
            return std::nullopt;
        return frame;
    }
    return std::nullopt;
}

std::optional<JpegOriginal> ReadJpegOriginal(const std::string& path, size_t maxBytes) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size <= 0 || static_cast<uint64_t>(info.st_size) > maxBytes)
        return std::nullopt;
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    // The header is checked before the whole file is read.
    uint8_t start[2] = {};
    if (std::fread(start, 1, 2, file.get()) != 2 || start[0] != 0xFF || start[1] != 0xD8)
        return std::nullopt;
    JpegOriginal original;
    // The buffer is sized from stat; if the file is shorter than that when read, the fread below
    // comes up short and nothing is returned.
    original.bytes.resize(static_cast<size_t>(info.st_size));
    original.bytes[0] = start[0];
    original.bytes[1] = start[1];
    const size_t rest = original.bytes.size() - 2;
    if (std::fread(original.bytes.data() + 2, 1, rest, file.get()) != rest)
        return std::nullopt;
    const std::optional<JpegFrame> frame = ReadJpegFrame(original.bytes);
    if (!frame || static_cast<int64_t>(frame->width) * static_cast<int64_t>(frame->height) >
                      kMaxPicturePixels)
        return std::nullopt;
    original.frame = *frame;
    return original;
}

}  // namespace marlo
