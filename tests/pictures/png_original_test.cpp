/*
 * Builds small PNG byte streams by hand and checks that ReadPlainPngFrame accepts only those whose
 * chunks leave colours as drawn, giving their size, and refuses broken, sizeless or non-PNG input.
 * ReadPngOriginal is then checked on a file: it gives the whole bytes and the frame only when the
 * file exists, is not a folder and fits the byte limit. Put32 and Chunk write big-endian fields
 * and chunks, and Png assembles a file that differs from a plain one in just the chunks asked for.
 */
#include "pictures/png_original.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace marlo {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends v as four bytes, most significant first, as PNG stores lengths and header fields; 640
// gives 00 00 02 80.
void Put32(Bytes& b, uint32_t v) {
    b.insert(b.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                       static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

// A chunk with a zero CRC: the frame reader leaves checking to the decoder.
void Chunk(Bytes& b, const char* type, const Bytes& data) {
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    Put32(b, 0);
}

// Signature, IHDR of the size (8-bit RGBA), the chunks named between, IDAT and IEND.
Bytes Png(uint32_t width, uint32_t height, std::initializer_list<const char*> between = {}) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32(header, width);
    Put32(header, height);
    // Thirteen IHDR bytes in all: the eight of width and height, then bit depth, colour type,
    // compression, filter and interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(b, "IHDR", header);
    for (const char* type : between)
        Chunk(b, type, {1, 2, 3, 4});
    // A token IDAT: the frame reader is only asked about chunk structure, so this payload need not
    // decode.
    Chunk(b, "IDAT", {0x78, 0x9C});
    Chunk(b, "IEND", {});
    return b;
}

// Only a PNG a viewer draws with the colours this program shows goes into a document as it is.
TEST(PngOriginal, PlainPngsGiveTheirSizeOthersNothing) {
    Bytes idatFirst = Png(3, 2);
    Bytes cut = Png(3, 2);
    // IEND is twelve bytes (length, type, no data, CRC), so dropping four cuts its CRC and the
    // file ends inside its last chunk.
    cut.resize(cut.size() - 4);
    Bytes zeroWidth = Png(0, 2);
    Bytes overlong = Png(3, 2);
    // Byte 11 is the low byte of IHDR's length, just after the 8-byte signature; 200 replaces 13.
    overlong[8 + 3] = 200;  // IHDR's length beyond the file
    const struct {
        const char* what;
        Bytes bytes;
        bool plain;
    } cases[] = {
        {"plain", Png(640, 480), true},
        {"sRGB, pHYs, text, transparency", Png(5, 7, {"sRGB", "pHYs", "tEXt", "tRNS"}), true},
        {"gamma", Png(5, 7, {"gAMA"}), false},
        {"chromaticities", Png(5, 7, {"cHRM"}), false},
        {"colour profile", Png(5, 7, {"iCCP"}), false},
        {"animation", Png(5, 7, {"acTL"}), false},
        {"orientation", Png(5, 7, {"eXIf"}), false},
        {"cut off before IEND", cut, false},
        {"no size", zeroWidth, false},
        {"chunk longer than the file", overlong, false},
        {"JPEG", {0xFF, 0xD8, 0xFF, 0xD9}, false},
        {"empty", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PngFrame> frame = ReadPlainPngFrame(c.bytes);
        // ASSERT ends the test at the first wrong verdict, because frame is dereferenced below
        // only when it holds a value.
        ASSERT_EQ(frame.has_value(), c.plain);
        // Only the plain case checks the size; 640 and 480 both need more than one byte, so the
        // big-endian reading shows.
        if (c.plain && std::string(c.what) == "plain") {
            EXPECT_EQ(std::pair(frame->width, frame->height), std::pair(640, 480));
        }
    }
    // IHDR must come first.
    Bytes late = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A tEXt chunk straight after the signature, then a valid file from its IHDR on; the eight
    // skipped bytes are that file's own signature.
    Chunk(late, "tEXt", {1});
    const Bytes rest = Png(3, 2);
    late.insert(late.end(), rest.begin() + 8, rest.end());
    EXPECT_FALSE(ReadPlainPngFrame(late));
}

// A limit one byte below the file size, a missing path and a folder each give nothing, while a
// limit of 1000 reads the whole file.
TEST(PngOriginal, ReadsTheFileWithinTheLimit) {
    test::TempFolder folder;
    const Bytes png = Png(3, 2, {"pHYs"});
    std::ofstream(folder.File("a.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const std::optional<PngOriginal> original = ReadPngOriginal(folder.File("a.png"), 1000);
    ASSERT_TRUE(original);
    EXPECT_EQ(original->bytes, png);
    EXPECT_EQ(original->frame.width, 3);
    EXPECT_FALSE(ReadPngOriginal(folder.File("a.png"), png.size() - 1));
    EXPECT_FALSE(ReadPngOriginal(folder.File("missing.png"), 1000));
    EXPECT_FALSE(ReadPngOriginal(folder.Path().string(), 1000));  // a folder
}

}  // namespace
}  // namespace marlo
