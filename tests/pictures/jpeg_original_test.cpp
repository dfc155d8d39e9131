/*
 * Tests reading a JPEG's frame header (width, height, components) from raw bytes, and reading a
 * whole JPEG file into memory along with that frame. Jpeg() builds each test file byte by byte, so
 * each case changes one thing: the frame marker, the precision, the component count, a dimension,
 * or what comes before the frame. The cases expect 8-bit baseline, extended and progressive frames
 * of one or three components to be read. CMYK, 12-bit, lossless, arithmetic-coded, DNL-height, cut
 * or out-of-order input gives no frame. The file reader also turns away files over its byte limit,
 * missing paths, folders and headers claiming too many pixels.
 */
#include "pictures/jpeg_original.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace marlo {
namespace {

using Bytes = std::vector<uint8_t>;

// SOI, an APP0 segment, then a frame header of the given marker, precision, size and components,
// then the start of the scan.
Bytes Jpeg(uint8_t sof, uint8_t precision, uint16_t width, uint16_t height, uint8_t components) {
    // The APP0 length of 6 covers its own two bytes and four identifier bytes, so the frame header
    // starts exactly at index 10, where the tests insert extra bytes.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F'};
    // The frame length counts its own two bytes, precision, height, width and component count
    // (2+1+2+2+1 = 8) plus three bytes per component; for 3 components that is 17.
    const auto length = static_cast<uint16_t>(8 + 3 * components);
    // Height comes before width, each big-endian: a width of 300 is written 0x01, 0x2C.
    b.insert(b.end(),
             {0xFF, sof, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF),
              precision, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height & 0xFF),
              static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width & 0xFF), components});
    // Component ids start at 1, with 0x11 for 1-by-1 sampling and quantisation table 0.
    for (uint8_t c = 0; c < components; ++c)
        b.insert(b.end(), {static_cast<uint8_t>(c + 1), 0x11, 0x00});
    // A start of scan holding only its length, then end of image.
    b.insert(b.end(), {0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9});
    return b;
}

TEST(ReadJpegFrame, AcceptsWhatDocumentsDecodeAsTheyAre) {
    Bytes filled = Jpeg(0xC0, 8, 300, 200, 3);
    filled.insert(filled.begin() + 10, {0xFF, 0xFF});  // fill bytes before the frame's marker
    Bytes restart = Jpeg(0xC0, 8, 300, 200, 3);
    const Bytes whole = Jpeg(0xC0, 8, 300, 200, 3);
    // The first 15 bytes end at the frame's precision byte, before its height and width.
    const Bytes cut(whole.begin(), whole.begin() + 15);
    restart.insert(restart.begin() + 10, {0xFF, 0xD0});  // a marker without a length
    const struct {
        const char* name;
        Bytes bytes;
        std::optional<JpegFrame> frame;
    } cases[] = {
        {"baseline colour", Jpeg(0xC0, 8, 300, 200, 3), JpegFrame{300, 200, 3}},
        {"extended grey", Jpeg(0xC1, 8, 7, 9, 1), JpegFrame{7, 9, 1}},
        {"progressive", Jpeg(0xC2, 8, 65535, 1, 3), JpegFrame{65535, 1, 3}},
        {"fill bytes", filled, JpegFrame{300, 200, 3}},
        {"restart marker", restart, JpegFrame{300, 200, 3}},
        {"CMYK", Jpeg(0xC0, 8, 300, 200, 4), std::nullopt},
        {"12-bit", Jpeg(0xC1, 12, 300, 200, 3), std::nullopt},
        {"lossless", Jpeg(0xC3, 8, 300, 200, 3), std::nullopt},
        {"arithmetic", Jpeg(0xC9, 8, 300, 200, 3), std::nullopt},
        {"height from a later DNL", Jpeg(0xC0, 8, 300, 0, 3), std::nullopt},
        {"cut inside the frame header", cut, std::nullopt},
        {"scan before any frame", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}, std::nullopt},
        {"a segment longer than the file",
         {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF, 0x00},
         std::nullopt},
        {"a PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<JpegFrame> frame = ReadJpegFrame(c.bytes);
        // Presence is asserted first, so the fields are compared only when both sides have a
        // frame.
        ASSERT_EQ(frame.has_value(), c.frame.has_value()) << c.name;
        if (frame) {
            EXPECT_EQ(frame->width, c.frame->width) << c.name;
            EXPECT_EQ(frame->height, c.frame->height) << c.name;
            EXPECT_EQ(frame->components, c.frame->components) << c.name;
        }
    }
}

TEST(ReadJpegOriginal, KeepsTheFilesBytesWithinItsLimits) {
    test::TempFolder folder;
    const Bytes bytes = Jpeg(0xC0, 8, 30, 20, 3);
    const std::string path = folder.File("a.jpg");
    test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
    // 1024 bytes is well above the test file's size.
    const std::optional<JpegOriginal> original = ReadJpegOriginal(path, 1024);
    ASSERT_TRUE(original);
    EXPECT_EQ(original->bytes, bytes);
    EXPECT_EQ(original->frame.width, 30);

    EXPECT_FALSE(ReadJpegOriginal(path, bytes.size() - 1));  // larger than allowed
    EXPECT_FALSE(ReadJpegOriginal(folder.File("missing.jpg"), 1024));
    EXPECT_FALSE(ReadJpegOriginal(folder.Path().string(), 1024));  // a folder
    // A header claiming more pixels than a picture may have.
    const Bytes huge = Jpeg(0xC0, 8, 65535, 65535, 3);
    // 65535 × 65535 is about 4.29 billion pixels, while the file stays tiny and within the byte
    // limit, so the pixel count alone must refuse it.
    test::WriteFile(path, std::string(huge.begin(), huge.end()));
    EXPECT_FALSE(ReadJpegOriginal(path, 1024));
}

}  // namespace
}  // namespace marlo
