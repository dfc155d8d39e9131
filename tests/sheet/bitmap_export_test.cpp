/*
 * Tests the bitmap encoding of a cairo image surface and the legend-sheet export built on it. It
 * covers the bit depth chosen for a display depth, the 54-byte BMP header, bottom-up
 * blue-green-red rows padded to four bytes, and the refusal of depths and surfaces the encoder
 * cannot write. It also covers how export picks PNG by file name, writes through
 * WriteFileAtomically and logs success or failure. Read32 and Read16 decode little-endian header
 * fields from the encoded bytes, and ReadAll loads a written file whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

#include "canvas_test_support.h"
#include "files/file_io.h"
#include "sheet/bitmap_file.h"
#include "sheet/legend_sheet_export.h"
#include "temp_folder.h"

namespace marlo {
namespace {

// Little-endian: the byte at at is the lowest. The top byte is cast to uint32_t before the 24-bit
// shift, so values of 128 and above land in an unsigned result rather than an int's sign bit.
uint32_t Read32(std::span<const uint8_t> b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint32_t Read16(std::span<const uint8_t> b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// In these cases depths up to 8 get no bitmap depth, 15 to 24 get 24 bits, and 30 and above get
// 32.
TEST(BitmapBits, FollowTheDisplayDepth) {
    const struct {
        int depth;
        std::optional<int> bits;
    } cases[] = {{1, std::nullopt}, {4, std::nullopt}, {8, std::nullopt}, {15, 24}, {16, 24},
                 {24, 24},          {30, 32},          {32, 32},          {48, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(BitmapBitsForDisplayDepth(c.depth), c.bits) << c.depth;
}

TEST(EncodeBmp, HeadersAndSizesOfTheCanvasAtScaleOne) {
    const struct {
        int bits;
        uint32_t stride;
        uint32_t fileSize;
    } cases[] = {{32, 4600, 2198854}, {24, 3452, 1650110}};
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1150, 478);
    for (const auto& c : cases) {
        const BmpEncoding bmp = EncodeBmp(s, c.bits);
        ASSERT_TRUE(bmp.Ok) << bmp.Reason;
        const std::span<const uint8_t> b = bmp.Bytes();
        ASSERT_EQ(b.size(), c.fileSize);
        EXPECT_EQ(BmpStride(1150, c.bits), c.stride);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(Read32(b, 2), c.fileSize);
        EXPECT_EQ(Read32(b, 6), 0u);  // both reserved words
        // Pixel data starts right after the 14-byte file header and the 40-byte info header, at
        // 54.
        EXPECT_EQ(Read32(b, 10), 54u);
        EXPECT_EQ(Read32(b, 14), 40u);
        EXPECT_EQ(Read32(b, 18), 1150u);
        // A positive height marks rows stored bottom to top, which the next test relies on.
        EXPECT_EQ(Read32(b, 22), 478u);
        EXPECT_EQ(Read16(b, 26), 1u);
        EXPECT_EQ(Read16(b, 28), static_cast<uint32_t>(c.bits));
        // Bytes 30 to 53 hold compression, image size, resolutions and colour counts, all left at
        // 0.
        for (size_t at = 30; at < 54; at += 4)
            EXPECT_EQ(Read32(b, at), 0u) << at;
    }
    cairo_surface_destroy(s);
}

TEST(EncodeBmp, RowsAreStoredBottomFirstAsBlueGreenRed) {
    // 3 x 2 pixels: rows padded to 12 (32-bit) and 12 (24-bit: 9 + 3) bytes.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2);
    DrawTarget target{s, nullptr, 3, 2};
    SetPixel(target, 0, 0, MakeColour(1, 2, 3));  // top-left
    SetPixel(target, 2, 1, MakeColour(7, 8, 9));  // bottom-right
    // The bottom row's third pixel starts at 54 + 2 × 4 = 62, and the top row begins one 12-byte
    // row later, at 66.
    const BmpEncoding b32 = EncodeBmp(s, 32);
    ASSERT_TRUE(b32.Ok);
    ASSERT_EQ(b32.Bytes().size(), 54u + 24u);
    // Bottom row first: its last pixel at 54 + 8; the top row's first at 54 + 12.
    EXPECT_EQ(std::vector<uint8_t>(b32.Bytes().begin() + 62, b32.Bytes().begin() + 66),
              (std::vector<uint8_t>{9, 8, 7, 0}));
    EXPECT_EQ(std::vector<uint8_t>(b32.Bytes().begin() + 66, b32.Bytes().begin() + 70),
              (std::vector<uint8_t>{3, 2, 1, 0}));
    const BmpEncoding b24 = EncodeBmp(s, 24);
    ASSERT_TRUE(b24.Ok);
    ASSERT_EQ(b24.Bytes().size(), 54u + 24u);
    // 24-bit: the bottom row's third pixel starts at 54 + 2 × 3 = 60; its three colour bytes are
    // followed by the row's three padding bytes, then the top row at 66.
    EXPECT_EQ(std::vector<uint8_t>(b24.Bytes().begin() + 60, b24.Bytes().begin() + 66),
              (std::vector<uint8_t>{9, 8, 7, 0, 0, 0}));  // last pixel, then padding
    EXPECT_EQ(std::vector<uint8_t>(b24.Bytes().begin() + 66, b24.Bytes().begin() + 69),
              (std::vector<uint8_t>{3, 2, 1}));
    cairo_surface_destroy(s);
}

TEST(EncodeBmp, RefusesWhatItCannotWrite) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    // Only 24 and 32 bits are written; 0, 16 and the palette depths are refused, as is a null
    // surface through either overload.
    for (int bits : {1, 4, 8, 16, 0})
        EXPECT_FALSE(EncodeBmp(s, bits).Ok) << bits;
    EXPECT_FALSE(EncodeBmp(nullptr, 32).Ok);
    EXPECT_FALSE(EncodeBmp(nullptr, 1, 1, 4, 32).Ok);
    cairo_surface_destroy(s);
}

// Gives each test the scale-one canvas with its table, settings, renderer and scale, plus a
// temporary folder for the exported files.
class ExportTest : public ::testing::Test, public test::ScaleOneCanvas {
protected:
    test::TempFolder folder_;
};

TEST_F(ExportTest, WritesTheLegendSheetAsBitmap) {
    AddKey(0, 10, 5, 10, 10).FillColor = 0x00FF00;
    table.Selection = KeySelection::Only(0);
    const std::string path = folder_.File("sheet.bmp");
    const ExportResult result =
        ExportLegendSheet(renderer, path, table, settings, scale, 32, WriteFileAtomically);
    ASSERT_TRUE(result.Ok) << result.Reason;
    EXPECT_EQ(ExportLogLines(result),
              std::vector<std::string>{"Export Bitmap Success! Saved as " + path + "\r\n"});
    const std::vector<uint8_t> file = ReadAll(path);
    // The size matches the 1150 by 478 canvas encoded at 32 bits.
    ASSERT_EQ(file.size(), 2198854u);
    // Surface pixel (120, 90), row 478 - 1 - 90 from the bottom: the key's green.
    const size_t at = 54 + (477 - 90) * 4600 + 120 * 4;
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + at, file.begin() + at + 3),
              (std::vector<uint8_t>{0, 255, 0}));
    // The top-left pixel (the frame) is the first pixel of the last row: black.
    const size_t corner = 54 + 477 * 4600;
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + corner, file.begin() + corner + 3),
              (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(ExportLegendSheet(path, table, settings, scale, 24, WriteFileAtomically).Ok, true);
    // Re-exported at 24 bits, the file shrinks to exactly the 24-bit size, so no tail of the
    // larger file remains.
    EXPECT_EQ(std::filesystem::file_size(path), 1650110u);  // replaced whole
}

TEST_F(ExportTest, PngWhenTheNameSaysSo) {
    // An upper-case extension still selects PNG.
    const std::string path = folder_.File("sheet.PNG");
    ASSERT_TRUE(ExportLegendSheet(path, table, settings, scale, 32, WriteFileAtomically).Ok);
    const std::vector<uint8_t> file = ReadAll(path);
    ASSERT_GT(file.size(), 8u);
    // Bytes 1 to 3 of a PNG signature read "PNG".
    EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 4), "PNG");
    // Only the final extension counts, and a bare name with no dot is not a PNG name.
    EXPECT_FALSE(IsPngName("sheet.png.bmp"));
    EXPECT_FALSE(IsPngName("png"));
}

TEST_F(ExportTest, FailuresAreLoggedAndLeaveNoFile) {
    // Known content, used to show that a failed export leaves an existing file as it was.
    const std::string existing = folder_.File("keep.bmp");
    std::ofstream(existing) << "previous";
    const struct {
        std::string path;
        int bits;
    } cases[] = {
        {folder_.File("missing/sheet.bmp"), 32},
        {folder_.File(""), 32},  // a folder
        {existing, 8},
    };
    // The three cases fail for different reasons: a parent folder that does not exist, a path
    // naming the folder itself, and an unsupported bit depth aimed at an existing file.
    for (const auto& c : cases) {
        const ExportResult result =
            ExportLegendSheet(c.path, table, settings, scale, c.bits, WriteFileAtomically);
        EXPECT_FALSE(result.Ok) << c.path;
        EXPECT_FALSE(result.Reason.empty()) << c.path;
        // A failure logs two lines, the fixed failure line and then the reason.
        EXPECT_EQ(ExportLogLines(result),
                  (std::vector<std::string>{"Export Bitmap Fail!\r\n", result.Reason + "\r\n"}))
            << c.path;
    }
    // The refused 8-bit export left keep.bmp's bytes unchanged.
    EXPECT_EQ(ReadAll(existing), (std::vector<uint8_t>{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
    // Only the file that was there before: no temporary left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.File("")),
                            std::filesystem::directory_iterator()),
              1);
    // No name (a cancelled dialog): nothing to report.
    EXPECT_TRUE(
        ExportLogLines(ExportLegendSheet("", table, settings, scale, 32, WriteFileAtomically))
            .empty());
}

}  // namespace
}  // namespace marlo
