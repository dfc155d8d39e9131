/*
 * Recognises a PNG whose chunks all come from a fixed list, reads the size its header declares,
 * and loads such a file's bytes whole. ReadPngOriginal checks the file's kind and size with stat
 * and reads the signature on its own. It then reads the rest into one buffer sized from stat and
 * hands that buffer to ReadPlainPngFrame, which walks the chunks from the signature to IEND.
 */
#include "pictures/png_original.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace marlo {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Chunks that leave the colours as stored and the picture still: IHDR first, the rest in any order.
constexpr std::array<std::string_view, 14> kPlainChunks = {"IHDR", "PLTE", "IDAT", "IEND", "tRNS",
                                                           "sRGB", "pHYs", "tEXt", "zTXt", "iTXt",
                                                           "tIME", "bKGD", "sBIT", "hIST"};

// Reads four bytes most significant first, as PNG stores chunk lengths and header sizes: the bytes
// 0, 0, 0, 13 give 13.
uint32_t BigEndian32(const uint8_t* at) {
    return (static_cast<uint32_t>(at[0]) << 24) | (static_cast<uint32_t>(at[1]) << 16) |
           (static_cast<uint32_t>(at[2]) << 8) | static_cast<uint32_t>(at[3]);
}

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::optional<PngFrame> ReadPlainPngFrame(std::span<const uint8_t> bytes) {
    if (bytes.size() < kPngSignature.size() ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return std::nullopt;
    PngFrame frame;
    size_t at = kPngSignature.size();
    // Each pass reads one chunk; first is true only on the pass for the chunk that follows the
    // signature.
    for (bool first = true;; first = false) {
        // Length, type, data, CRC.
        if (bytes.size() - at < 12)
            return std::nullopt;
        const uint32_t length = BigEndian32(&bytes[at]);
        // The length is compared with the bytes left after the 12 fixed ones rather than added to
        // at, so a huge length cannot wrap; a chunk that runs past the end refuses the file.
        if (length > bytes.size() - at - 12)
            return std::nullopt;
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        // The first chunk must be IHDR and no later one may be, so a second header refuses the
        // file, as does any type outside the list.
        if (first != (type == "IHDR") ||
            std::find(kPlainChunks.begin(), kPlainChunks.end(), type) == kPlainChunks.end())
            return std::nullopt;
        if (first) {
            if (length != 13)
                return std::nullopt;
            const uint32_t width = BigEndian32(&bytes[at + 8]);
            const uint32_t height = BigEndian32(&bytes[at + 12]);
            // Sizes above INT32_MAX are refused because the frame holds them as int32_t.
            if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX)
                return std::nullopt;
            frame = {static_cast<int32_t>(width), static_cast<int32_t>(height)};
        }
        // Skips 4 length, 4 type and 4 CRC bytes plus the data: after a 13-byte IHDR starting at
        // offset 8, the next chunk starts at 33.
        at += 12 + static_cast<size_t>(length);
        // Bytes after IEND are not examined.
        if (type == "IEND")
            return frame;
    }
}

std::optional<PngOriginal> ReadPngOriginal(const std::string& path, size_t maxBytes) {
    struct stat info {};
    // An empty file, or one larger than maxBytes, is refused before it is opened; the size stat
    // reports is the size the buffer takes.
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size <= 0 || static_cast<uint64_t>(info.st_size) > maxBytes)
        return std::nullopt;
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    // The signature is checked before the whole file is read.
    std::array<uint8_t, kPngSignature.size()> start{};
    if (std::fread(start.data(), 1, start.size(), file.get()) != start.size() ||
        start != kPngSignature)
        return std::nullopt;
    PngOriginal original;
    original.bytes.resize(static_cast<size_t>(info.st_size));
    std::memcpy(original.bytes.data(), start.data(), start.size());
    const size_t rest = original.bytes.size() - start.size();
    // A file that shrank after stat yields fewer bytes than asked for and gives nothing.
    if (std::fread(original.bytes.data() + start.size(), 1, rest, file.get()) != rest)
        return std::nullopt;
    const std::optional<PngFrame> frame = ReadPlainPngFrame(original.bytes);
    if (!frame)
        return std::nullopt;
    original.frame = *frame;
    return original;
}

}  // namespace marlo
