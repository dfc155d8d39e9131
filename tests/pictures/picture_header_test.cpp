/*
 * Tests the header reader, which gives a picture's format, width, height and frame count from its
 * leading bytes without decoding pixels. Helpers build each format's header byte by byte in
 * little- or big-endian order, so each case places a field exactly where its format keeps it. One
 * table checks the sizes read for every format. Another checks that unknown, damaged or cut-short
 * input gives no header and a reason. The last test reads through a file descriptor instead of
 * memory, past the file reader's first window.
 */
#include "pictures/picture_header.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "pictures/file_access.h"
#include "temp_folder.h"

namespace marlo {
namespace {

// Each int is cast to char, so values above 127 keep their bit pattern.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// Byte i of value; zero past its eight bytes (runs of zeros are written as wide numbers).
char ByteOf(uint64_t value, int i) {
    // Shifting a 64-bit value by 64 or more is undefined, hence the explicit zero for later bytes.
    return static_cast<char>(i < 8 ? (value >> (8 * i)) & 0xFF : 0);
}

// Le(0x0102, 3) gives 02 01 00.
std::string Le(uint64_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes += ByteOf(value, i);
    return bytes;
}

// Be(0x0102, 3) gives 00 01 02; Be(13, 4) gives the PNG chunk length 00 00 00 0D.
std::string Be(uint64_t value, int size) {
    std::string bytes;
    for (int i = size - 1; i >= 0; --i)
        bytes += ByteOf(value, i);
    return bytes;
}

// A PNG's signature and header chunk (without its checksum, which no size reader looks at).
std::string PngHead(uint32_t width, uint32_t height) {
    // Chunk length 13 and type IHDR, then width and height big-endian, bit depth 8, colour type 6
    // and three zero method bytes (4+4+5 = 13), then four zero bytes.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be(13, 4) + "IHDR" + Be(width, 4) + Be(height, 4) +
           Bytes({8, 6, 0, 0, 0}) + Be(0, 4);
}

std::string JpegSegment(int marker, const std::string& body) {
    // A JPEG length field counts its own two bytes, hence body.size() + 2.
    return Bytes({0xFF, marker}) + Be(body.size() + 2, 2) + body;
}

std::string JpegFrame(int marker, uint16_t width, uint16_t height) {
    // Precision 8, height before width, and 3 components with no component entries after them; the
    // length covers only these six bytes.
    return JpegSegment(marker, Bytes({8}) + Be(height, 2) + Be(width, 2) + Bytes({3}));
}

std::string Bmp(int32_t width, int32_t height) {
    // After 'BM' come 12 bytes of file size, reserved and pixel offset, then a 40-byte info header
    // whose width and height are signed; 28 zero bytes fill the rest of it.
    return "BM" + Le(0, 12) + Le(40, 4) + Le(static_cast<uint32_t>(width), 4) +
           Le(static_cast<uint32_t>(height), 4) + Le(0, 28);
}

std::string GifFrame(uint16_t left, uint16_t top, uint16_t width, uint16_t height) {
    // Descriptor, no local colours, code size 2, one data block, end of blocks.
    return "," + Le(left, 2) + Le(top, 2) + Le(width, 2) + Le(height, 2) + Bytes({0, 2, 1, 0, 0});
}

// Screen size little-endian, then the packed flags, background and aspect bytes, six bytes for the
// two RGB entries, the blocks and the ';' trailer.
std::string Gif(uint16_t width, uint16_t height, const std::string& blocks) {
    // A global colour table of 2 entries.
    return "GIF89a" + Le(width, 2) + Le(height, 2) + Bytes({0x80, 0, 0}) + Le(0, 6) + blocks + ";";
}

// An icon directory whose entries hold the given images, as listed (width, height, image).
struct IconImage {
    // Only the low byte of a listed size is written, so 256 is listed as 0.
    int listedWidth;
    int listedHeight;
    // The entry's image data, either a PNG or a bitmap header.
    std::string bytes;
};
std::string Icon(const std::vector<IconImage>& images) {
    // Reserved 0, type 1, then the entry count.
    std::string directory = Le(0, 2) + Le(1, 2) + Le(images.size(), 2);
    std::string data;
    // Image data starts after the 6-byte header and 16 bytes per entry; with two entries, at 38.
    size_t offset = 6 + 16 * images.size();
    for (const IconImage& image : images) {
        // Colour count and reserved byte zero, 1 plane, 32 bits per pixel, then the data's size
        // and where it starts.
        directory += Bytes({image.listedWidth & 0xFF, image.listedHeight & 0xFF, 0, 0}) + Le(1, 2) +
                     Le(32, 2) + Le(image.bytes.size(), 4) + Le(offset, 4);
        data += image.bytes;
        offset += image.bytes.size();
    }
    return directory + data;
}

// rowsWithMask is written as given, so a square image of height h is passed 2h, as in
// IconBitmap(16, 32).
std::string IconBitmap(int32_t width, int32_t rowsWithMask) {
    return Le(40, 4) + Le(static_cast<uint32_t>(width), 4) +
           Le(static_cast<uint32_t>(rowsWithMask), 4) + Le(0, 28);
}

// Each entry is tag, type, count and a four-byte value field; a SHORT fills the field's first two
// bytes and two zeros pad it, and a zero next-directory offset ends the file.
std::string TiffLittle(uint32_t width, uint16_t height) {
    // Header, then a directory of three entries: width as LONG, a tag no one asks for, length as
    // SHORT.
    return std::string("II*\0", 4) + Le(8, 4) + Le(3, 2) + Le(256, 2) + Le(4, 2) + Le(1, 4) +
           Le(width, 4) + Le(259, 2) + Le(3, 2) + Le(1, 4) + Le(1, 4) + Le(257, 2) + Le(3, 2) +
           Le(1, 4) + Le(height, 2) + Le(0, 2) + Le(0, 4);
}

std::string TiffBig(uint16_t width, uint32_t height) {
    // Big-endian: width as a padded SHORT and length as a LONG, the reverse of TiffLittle.
    return std::string("MM\0*", 4) + Be(8, 4) + Be(2, 2) + Be(256, 2) + Be(3, 2) + Be(1, 4) +
           Be(width, 2) + Be(0, 2) + Be(257, 2) + Be(4, 2) + Be(1, 4) + Be(height, 4) + Be(0, 4);
}

std::string BigTiff(uint64_t width, uint64_t height) {
    // Version 43, offset size 8, a zero word, and the first directory at 16; then an 8-byte entry
    // count and entries of tag, type 16, an 8-byte count and an 8-byte value.
    return std::string("II+\0", 4) + Le(8, 2) + Le(0, 2) + Le(16, 8) + Le(2, 8) + Le(256, 2) +
           Le(16, 2) + Le(1, 8) + Le(width, 8) + Le(257, 2) + Le(16, 2) + Le(1, 8) + Le(height, 8) +
           Le(0, 8);
}

std::string WebpExtended(uint32_t width, uint32_t height) {
    // VP8X keeps width and height minus one in three bytes each, so 16384 is written as 16383; the
    // RIFF size stays zero.
    return "RIFF" + Le(0, 4) + "WEBPVP8X" + Le(10, 4) + Le(0, 4) + Le(width - 1, 3) +
           Le(height - 1, 3);
}

TEST(PictureHeader, SizeOfEveryFormatIsReadFromItsHeader) {
    // The second GIF frame, at (5, 6) and 20 × 8, reaches 25 and 14, so the size grows past the 10
    // × 10 screen; in the icon case the PNG's own 640 × 480 wins over the 48 listed.
    const struct {
        const char* what;
        std::string bytes;
        PictureFormat format;
        int64_t width, height, frames;
    } cases[] = {
        {"png", PngHead(300, 200), PictureFormat::Png, 300, 200, 1},
        {"jpeg: metadata, fill bytes, a stray byte, then a progressive frame",
         Bytes({0xFF, 0xD8}) + JpegSegment(0xE0, "JFIF" + std::string(12, '\0')) +
             JpegSegment(0xE1, std::string(300, 'x')) + Bytes({0x00, 0xFF}) +
             JpegFrame(0xC2, 160, 120),
         PictureFormat::Jpeg, 160, 120, 1},
        {"jpeg: the huffman table is not a frame",
         Bytes({0xFF, 0xD8}) + JpegSegment(0xC4, std::string(20, '\0')) + JpegFrame(0xC0, 64, 48),
         PictureFormat::Jpeg, 64, 48, 1},
        {"bmp stored top down", Bmp(40, -30), PictureFormat::Bmp, 40, 30, 1},
        {"bmp with the old core header", "BM" + Le(0, 12) + Le(12, 4) + Le(7, 2) + Le(9, 2),
         PictureFormat::Bmp, 7, 9, 1},
        {"gif whose second frame reaches past its screen",
         Gif(10, 10,
             "!" + Bytes({0xF9, 4, 0, 0, 0, 0, 0}) + GifFrame(0, 0, 10, 10) +
                 GifFrame(5, 6, 20, 8)),
         PictureFormat::Gif, 25, 14, 2},
        {"icon: the largest entry counts, and its PNG's own header more than the directory",
         Icon({{16, 16, IconBitmap(16, 32)}, {48, 48, PngHead(640, 480)}}), PictureFormat::Icon,
         640, 480, 2},
        {"icon listing 0 for 256", Icon({{0, 0, IconBitmap(4, 8)}}), PictureFormat::Icon, 256, 256,
         1},
        {"tiff, little-endian", TiffLittle(70000, 3), PictureFormat::Tiff, 70000, 3, 1},
        {"tiff, big-endian", TiffBig(12, 34567), PictureFormat::Tiff, 12, 34567, 1},
        {"bigtiff", BigTiff(5, 6), PictureFormat::Tiff, 5, 6, 1},
        {"webp", WebpExtended(16384, 16384), PictureFormat::Webp, 16384, 16384, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPictureBytes bytes(c.bytes);
        const PictureHeaderRead read = ReadPictureHeader(bytes);
        // read.problem is printed if no header comes back.
        ASSERT_TRUE(read.header) << read.problem;
        EXPECT_EQ(read.header->format, c.format);
        EXPECT_EQ(read.header->width, c.width);
        EXPECT_EQ(read.header->height, c.height);
        EXPECT_EQ(read.header->frames, c.frames);
    }
}

TEST(PictureHeader, FilesWithoutAUsableHeaderAreTurnedAway) {
    // Most damaged inputs share one reason; an icon entry past the end has its own.
    const std::string unknown = "not a picture format this program reads";
    const std::string damaged = "its header is damaged or cut short";
    const std::string png = PngHead(300, 200);
    const std::string icon = Icon({{16, 16, IconBitmap(16, 32)}});
    // The tiff without its length keeps one entry, the width, so tag 257 is absent; 60000 entries
    // of 12 bytes each far exceed the ten bytes present.
    const struct {
        const char* what;
        std::string bytes;
        std::string problem;
    } cases[] = {
        {"text", "Total;12.50;EUR\n", unknown},
        {"empty", "", unknown},
        {"an svg, which the program does not read", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>",
         unknown},
        {"png cut inside its header", png.substr(0, 20), damaged},
        {"png whose first chunk is not the header", png.substr(0, 12) + "IDAT" + png.substr(16),
         damaged},
        {"png of no width", PngHead(0, 5), damaged},
        {"jpeg whose scan comes before any frame",
         Bytes({0xFF, 0xD8}) + JpegSegment(0xDA, "xx") + JpegFrame(0xC0, 8, 8), damaged},
        {"jpeg of no height", Bytes({0xFF, 0xD8}) + JpegFrame(0xC0, 8, 0), damaged},
        {"jpeg cut inside a segment", Bytes({0xFF, 0xD8}) + JpegFrame(0xC0, 8, 8).substr(0, 6),
         damaged},
        {"bmp of no width", Bmp(0, 10), damaged},
        {"gif of no size and no frame", Gif(0, 0, ""), damaged},
        {"icon with no entries", Le(0, 2) + Le(1, 2) + Le(0, 2), damaged},
        {"icon whose entry lies past the end", icon.substr(0, icon.size() - 1),
         "an entry of the icon lies outside the file"},
        {"icon whose entry is too short to have a header", Icon({{16, 16, "\x28"}}), damaged},
        {"tiff without its length",
         TiffLittle(5, 5).substr(0, 8) + Le(1, 2) + TiffLittle(5, 5).substr(10, 12) + Le(0, 4),
         damaged},
        {"tiff claiming more directory entries than the file holds",
         std::string("II*\0", 4) + Le(8, 4) + Le(60000, 2), damaged},
        {"webp cut short", WebpExtended(5, 5).substr(0, 24), damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPictureBytes bytes(c.bytes);
        const PictureHeaderRead read = ReadPictureHeader(bytes);
        EXPECT_FALSE(read.header);
        EXPECT_EQ(read.problem, c.problem);
    }
}

// The file reader holds a window of the file; a JPEG frame header behind two full-size metadata
// segments lies beyond its first window.
TEST(PictureHeader, HeaderFarIntoTheFileIsFoundThroughTheFile) {
    test::TempFolder folder;
    const std::string path = folder.File("far.jpg");
    // 65533 bytes plus the two length bytes fill the 16-bit segment length 65535, the largest a
    // JPEG segment can state.
    const std::string metadata(65533, 'm');
    // Each segment takes 65537 bytes with its marker, so the frame starts at byte 131076; the
    // trailing zeros leave bytes after it.
    test::WriteFile(path, Bytes({0xFF, 0xD8}) + JpegSegment(0xE1, metadata) +
                              JpegSegment(0xE2, metadata) + JpegFrame(0xC0, 1024, 768) +
                              std::string(1000, '\0'));
    const int fd = OpenPictureFile(path);
    ASSERT_GE(fd, 0);
    // The reader works on the open descriptor and is told the file's size.
    FilePictureBytes bytes(fd, std::filesystem::file_size(path));
    const PictureHeaderRead read = ReadPictureHeader(bytes);
    ::close(fd);
    ASSERT_TRUE(read.header) << read.problem;
    EXPECT_EQ(read.header->width, 1024);
    EXPECT_EQ(read.header->height, 768);
}

}  // namespace
}  // namespace marlo
