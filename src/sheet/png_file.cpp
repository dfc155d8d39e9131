#include "sheet/png_file.h"

#include <zlib.h>

#include <array>
#include <cstring>

namespace marlo {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then IHDR: length, type, 13 bytes of data, CRC.
constexpr size_t kIhdrEnd = 8 + 4 + 4 + 13 + 4;

cairo_status_t AppendToVector(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void PutBigEndian32(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v >> 24);
    at[1] = static_cast<uint8_t>(v >> 16);
    at[2] = static_cast<uint8_t>(v >> 8);
    at[3] = static_cast<uint8_t>(v);
}

}  // namespace

bool InsertPngResolution(std::vector<uint8_t>& png, uint32_t pixelsPerMetre) {
    if (png.size() < kIhdrEnd || std::memcmp(png.data(), kPngSignature.data(), 8) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    // Length 9; "pHYs"; x and y pixels per unit; unit 1 = metre; CRC of type and data.
    std::array<uint8_t, 4 + 4 + 9 + 4> chunk{};
    PutBigEndian32(chunk.data(), 9);
    std::memcpy(chunk.data() + 4, "pHYs", 4);
    PutBigEndian32(chunk.data() + 8, pixelsPerMetre);
    PutBigEndian32(chunk.data() + 12, pixelsPerMetre);
    chunk[16] = 1;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk.data() + 4, 4 + 9);
    PutBigEndian32(chunk.data() + 17, static_cast<uint32_t>(crc));
    png.insert(png.begin() + static_cast<ptrdiff_t>(kIhdrEnd), chunk.begin(), chunk.end());
    return true;
}

std::optional<std::vector<uint8_t>> EncodePng(cairo_surface_t* imageSurface,
                                              int32_t pixelsPerMetre) {
    if (imageSurface == nullptr)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(imageSurface, AppendToVector, &bytes) !=
        CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    if (pixelsPerMetre > 0 && !InsertPngResolution(bytes, static_cast<uint32_t>(pixelsPerMetre)))
        return std::nullopt;
    return bytes;
}

}  // namespace marlo
