/*
 * Reads just enough of a picture file to learn its format and the largest size a loader could make
 * of it, decoding no pixels. ReadPictureHeader picks a reader by the first twelve bytes. Each
 * reader fetches exact byte ranges through PictureBytes, so FilePictureBytes can reach a frame
 * header deep in the file while holding only a small window. Every reader ends in Found or
 * Damaged, so a short read or a size of zero or below gives the same damaged-header reason.
 */
#include "pictures/picture_header.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "pictures/file_access.h"
#include "pictures/picture_failure.h"

namespace marlo {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr size_t kFileWindow = 64 * 1024;

using picture_failure::kDamagedHeader;
using picture_failure::kIconEntryOutside;
using picture_failure::kUnknownFormat;

// Bytes at at, first byte lowest: 34 12 gives 0x1234.
uint64_t Little(std::string_view bytes, size_t at, size_t size) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

uint64_t Big(std::string_view bytes, size_t at, size_t size) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

int64_t SignedLittle32(std::string_view bytes, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(Little(bytes, at, 4)));
}

PictureHeaderRead Damaged() {
    return {std::nullopt, kDamagedHeader};
}

// A width or height of zero or below, such as a TIFF lacking a size tag, is a damaged header
// rather than an empty picture.
PictureHeaderRead Found(PictureFormat format, int64_t width, int64_t height, int64_t frames = 1) {
    if (width <= 0 || height <= 0)
        return Damaged();
    return {PictureHeader{format, width, height, frames}, {}};
}

// Bytes of the file at offset, exactly count of them or none.
std::optional<std::string_view> Exactly(PictureBytes& bytes, uint64_t offset, size_t count) {
    const std::string_view read = bytes.Read(offset, count);
    if (read.size() != count)
        return std::nullopt;
    return read;
}

// The size in a PNG's first chunk, which must be its header; at is where the signature starts.
std::optional<PictureSize> PngSize(PictureBytes& bytes, uint64_t at) {
    // Signature, then the first chunk's length (which must be 13) and type, then big-endian width
    // at 16 and height at 20.
    const auto head = Exactly(bytes, at, 24);
    if (!head || !head->starts_with(kPngSignature) || Big(*head, 8, 4) != 13 ||
        head->substr(12, 4) != "IHDR")
        return std::nullopt;
    return PictureSize{static_cast<int64_t>(Big(*head, 16, 4)),
                       static_cast<int64_t>(Big(*head, 20, 4))};
}

PictureHeaderRead ReadPng(PictureBytes& bytes) {
    const std::optional<PictureSize> size = PngSize(bytes, 0);
    if (!size || size->width > INT32_MAX || size->height > INT32_MAX)
        return Damaged();
    return Found(PictureFormat::Png, size->width, size->height);
}

// The first frame header (SOF0 to SOF15) found by walking the marker segments.
PictureHeaderRead ReadJpeg(PictureBytes& bytes) {
    uint64_t at = 2;
    while (at < bytes.Size()) {
        // Markers start with 0xFF, possibly repeated; a decoder skips stray bytes between
        // segments, and so does this walk.
        const auto marker = Exactly(bytes, at, 2);
        if (!marker)
            break;
        // A byte other than 0xFF, or 0xFF followed by 0xFF, advances one, so fill bytes such as FF
        // FF C0 are walked to the 0xFF just before the code.
        if (static_cast<unsigned char>((*marker)[0]) != 0xFF ||
            static_cast<unsigned char>((*marker)[1]) == 0xFF) {
            ++at;
            continue;
        }
        const unsigned code = static_cast<unsigned char>((*marker)[1]);
        at += 2;
        if (code == 0x00 || code == 0x01 || code == 0xD8 || (code >= 0xD0 && code <= 0xD7))
            continue;  // no length follows
        if (code == 0xD9 || code == 0xDA)
            break;  // the image ends or its data starts before any frame header
        const auto length = Exactly(bytes, at, 2);
        // The length counts its own two bytes, so a value under 2 describes no segment and ends
        // the walk.
        if (!length || Big(*length, 0, 2) < 2)
            break;
        // The three excluded codes in 0xC0 to 0xCF have lengths and are skipped like any other
        // segment.
        const bool frameHeader =
            code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (frameHeader) {
            const auto frame = Exactly(bytes, at + 2, 5);
            if (!frame)
                break;
            // After the length come one byte, then height and width as two big-endian bytes each,
            // hence width at 3 and height at 1.
            return Found(PictureFormat::Jpeg, static_cast<int64_t>(Big(*frame, 3, 2)),
                         static_cast<int64_t>(Big(*frame, 1, 2)));
        }
        // at is at the length field, which the length includes, so a length of 16 at offset 100
        // lands on the next marker at 116.
        at += Big(*length, 0, 2);
    }
    return Damaged();
}

PictureHeaderRead ReadBmp(PictureBytes& bytes) {
    // The 14-byte file header and the info header's size. A 12-byte info header gives unsigned
    // 16-bit sizes at 18 and 20; any other needs signed 32-bit sizes at 18 and 22.
    const auto head = Exactly(bytes, 0, 22);
    if (!head)
        return Damaged();
    const uint64_t infoSize = Little(*head, 14, 4);
    if (infoSize == 12)
        return Found(PictureFormat::Bmp, static_cast<int64_t>(Little(*head, 18, 2)),
                     static_cast<int64_t>(Little(*head, 20, 2)));
    const auto info = Exactly(bytes, 18, 8);
    if (infoSize < 16 || !info)
        return Damaged();
    // A negative height marks rows stored top to bottom.
    return Found(PictureFormat::Bmp, SignedLittle32(*info, 0), std::abs(SignedLittle32(*info, 4)));
}

// Skips a chain of GIF data sub-blocks starting at at; nullopt when the file ends inside it.
std::optional<uint64_t> SkipSubBlocks(PictureBytes& bytes, uint64_t at) {
    while (true) {
        const auto size = Exactly(bytes, at, 1);
        if (!size)
            return std::nullopt;
        // From 10, the bytes 3 a b c 0 return 15, just past the zero length that ends the chain.
        const uint64_t length = static_cast<unsigned char>((*size)[0]);
        ++at;
        if (length == 0)
            return at;
        at += length;
    }
}

// The screen and every frame: a loader makes pictures as large as the farthest frame reaches.
PictureHeaderRead ReadGif(PictureBytes& bytes) {
    const auto head = Exactly(bytes, 0, 13);
    if (!head)
        return Damaged();
    int64_t width = static_cast<int64_t>(Little(*head, 6, 2));
    int64_t height = static_cast<int64_t>(Little(*head, 8, 2));
    const unsigned packed = static_cast<unsigned char>((*head)[10]);
    uint64_t at = 13;
    // The global colour table follows when the top bit is set; with low bits n it is 3 << (n + 1)
    // bytes, 768 for n = 7.
    if (packed & 0x80)
        at += 3u << ((packed & 7) + 1);
    int64_t frames = 0;
    while (true) {
        const auto introducer = Exactly(bytes, at, 1);
        if (!introducer || (*introducer)[0] == 0x3B)
            break;
        if ((*introducer)[0] == 0x21) {
            const std::optional<uint64_t> next = SkipSubBlocks(bytes, at + 2);
            if (!next)
                break;
            at = *next;
        } else if ((*introducer)[0] == 0x2C) {
            const auto frame = Exactly(bytes, at + 1, 9);
            if (!frame)
                break;
            // Left plus width is how far a frame reaches: a frame at left 80 and 50 wide makes a
            // 100-wide screen 130.
            width = std::max<int64_t>(
                width, static_cast<int64_t>(Little(*frame, 0, 2) + Little(*frame, 4, 2)));
            height = std::max<int64_t>(
                height, static_cast<int64_t>(Little(*frame, 2, 2) + Little(*frame, 6, 2)));
            ++frames;
            const unsigned framePacked = static_cast<unsigned char>((*frame)[8]);
            // Past the introducer and nine descriptor bytes, then any local table sized like the
            // global one; the at + 1 below passes the byte before the image data's sub-blocks.
            at += 10;
            if (framePacked & 0x80)
                at += 3u << ((framePacked & 7) + 1);
            const std::optional<uint64_t> next = SkipSubBlocks(bytes, at + 1);
            if (!next)
                break;
            at = *next;
        } else {
            break;  // loaders stop at anything else, as at the end
        }
    }
    return Found(PictureFormat::Gif, width, height, std::max<int64_t>(frames, 1));
}

// The size an icon entry's own header gives: a PNG's, or a bitmap's (whose height counts the
// colour and the mask rows). Only what lies inside the entry counts.
std::optional<PictureSize> IconEntrySize(PictureBytes& bytes, uint64_t offset, uint64_t length) {
    // A PNG entry must hold the 24 bytes PngSize reads; a shorter one is tried as a bitmap.
    if (length >= 24) {
        if (const auto start = Exactly(bytes, offset, kPngSignature.size());
            start && *start == kPngSignature)
            return PngSize(bytes, offset);
    }
    if (length < 12)
        return std::nullopt;
    const auto info = Exactly(bytes, offset, 12);
    if (!info)
        return std::nullopt;
    const uint64_t infoSize = Little(*info, 0, 4);
    // Halved: a 12-byte header giving 32 x 64 is a 32 x 32 picture.
    if (infoSize == 12)
        return PictureSize{static_cast<int64_t>(Little(*info, 4, 2)),
                           static_cast<int64_t>(Little(*info, 6, 2)) / 2};
    if (infoSize < 16)
        return std::nullopt;
    // Larger layouts hold signed 32-bit sizes at 4 and 8, taken as magnitudes before halving.
    return PictureSize{std::abs(SignedLittle32(*info, 4)), std::abs(SignedLittle32(*info, 8)) / 2};
}

PictureHeaderRead ReadIcon(PictureBytes& bytes) {
    const auto head = Exactly(bytes, 0, 6);
    if (!head)
        return Damaged();
    const uint64_t count = Little(*head, 4, 2);
    if (count == 0)
        return Damaged();
    int64_t width = 0;
    int64_t height = 0;
    for (uint64_t i = 0; i < count; ++i) {
        // Directory entries of 16 bytes follow the 6-byte header. Each has a listed width and
        // height, a length at 8 and an offset at 12.
        const auto entry = Exactly(bytes, 6 + i * 16, 16);
        if (!entry)
            return Damaged();
        const uint64_t length = Little(*entry, 8, 4);
        const uint64_t offset = Little(*entry, 12, 4);
        if (offset + length > bytes.Size())
            return {std::nullopt, kIconEntryOutside};
        const std::optional<PictureSize> own = IconEntrySize(bytes, offset, length);
        if (!own)
            return Damaged();
        // The directory says 0 for 256.
        const int64_t listedWidth = Little(*entry, 0, 1) == 0 ? 256 : Little(*entry, 0, 1);
        const int64_t listedHeight = Little(*entry, 1, 1) == 0 ? 256 : Little(*entry, 1, 1);
        // Largest of every listed and every own size, so a directory listing 16 for a 256-wide PNG
        // still gives 256.
        width = std::max({width, listedWidth, own->width});
        height = std::max({height, listedHeight, own->height});
    }
    return Found(PictureFormat::Icon, width, height, static_cast<int64_t>(count));
}

// The first directory's ImageWidth and ImageLength, in classic or big TIFF.
PictureHeaderRead ReadTiff(PictureBytes& bytes) {
    const auto head = Exactly(bytes, 0, 16);
    if (!head)
        return Damaged();
    const bool little = (*head)[0] == 'I';
    auto number = [little](std::string_view b, size_t at, size_t size) {
        return little ? Little(b, at, size) : Big(b, at, size);
    };
    // Version 43 is big TIFF, with wider count, entry and value fields and an eight-byte
    // first-directory offset at 8.
    const bool big = number(*head, 2, 2) == 43;
    const size_t countSize = big ? 8 : 2;
    const size_t entrySize = big ? 20 : 12;
    const size_t valueSize = big ? 8 : 4;
    const uint64_t directory = big ? number(*head, 8, 8) : number(*head, 4, 4);
    const auto countBytes = Exactly(bytes, directory, countSize);
    if (!countBytes)
        return Damaged();
    const uint64_t count = number(*countBytes, 0, countSize);
    // A count the whole file could not hold is refused before the loop: a 1200-byte classic file
    // allows at most 100 entries.
    if (count > bytes.Size() / entrySize)
        return Damaged();
    int64_t width = 0;
    int64_t height = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const auto entry = Exactly(bytes, directory + countSize + i * entrySize, entrySize);
        if (!entry)
            return Damaged();
        const uint64_t tag = number(*entry, 0, 2);
        if (tag != 256 && tag != 257)
            continue;
        const uint64_t type = number(*entry, 2, 2);
        const uint64_t values = number(*entry, 4, valueSize);
        const size_t at = 4 + valueSize;
        int64_t value = 0;
        // A size must be one value, read from the start of the value field as 2, 4 or, in big TIFF
        // only, 8 bytes by its type, the last clamped to INT64_MAX. A repeated tag overwrites the
        // earlier one.
        if (values != 1)
            return Damaged();
        if (type == 3)
            value = static_cast<int64_t>(number(*entry, at, 2));
        else if (type == 4)
            value = static_cast<int64_t>(number(*entry, at, 4));
        else if (type == 16 && big)
            value = static_cast<int64_t>(std::min<uint64_t>(number(*entry, at, 8), INT64_MAX));
        else
            return Damaged();
        (tag == 256 ? width : height) = value;
    }
    return Found(PictureFormat::Tiff, width, height);
}

PictureHeaderRead ReadWebp(PictureBytes& bytes) {
    const std::optional<PictureSize> size = ReadWebpSize(bytes.Read(0, 30));
    if (!size)
        return Damaged();
    return Found(PictureFormat::Webp, size->width, size->height);
}

}  // namespace

std::string TooManyPixels(int64_t width, int64_t height) {
    return picture_failure::Fill(picture_failure::kTooManyPixels, std::to_string(width),
                                 std::to_string(height));
}

bool OverPixelLimit(int64_t width, int64_t height) {
    // Division cannot overflow as width * height could: 10000 x 7000 compares 10000 with 64000000
    // / 7000 = 9142 and is over. Sizes of zero or below are never over.
    return width > 0 && height > 0 && width > kMaxPicturePixels / height;
}

const char* PictureFormatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png:
            return "png";
        case PictureFormat::Jpeg:
            return "jpeg";
        case PictureFormat::Bmp:
            return "bmp";
        case PictureFormat::Gif:
            return "gif";
        case PictureFormat::Icon:
            return "ico";
        case PictureFormat::Tiff:
            return "tiff";
        case PictureFormat::Webp:
            return "webp";
    }
    return "";
}

std::optional<PictureFormat> PictureFormatNamed(std::string_view name) {
    for (const PictureFormat format :
         {PictureFormat::Png, PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Gif,
          PictureFormat::Icon, PictureFormat::Tiff, PictureFormat::Webp}) {
        if (name == PictureFormatName(format))
            return format;
    }
    return std::nullopt;
}

std::string_view MemoryPictureBytes::Read(uint64_t offset, size_t count) {
    if (offset >= bytes_.size())
        return {};
    return bytes_.substr(offset, count);
}

std::string_view FilePictureBytes::Read(uint64_t offset, size_t count) {
    if (offset >= size_)
        return {};
    // count is cut to the file's end first, so a read at the end can be judged inside a window
    // that stops there.
    count = static_cast<size_t>(std::min<uint64_t>(count, size_ - offset));
    const bool inside = offset >= windowStart_ && offset + count <= windowStart_ + window_.size();
    if (!inside) {
        // A miss reloads from offset itself, at least kFileWindow bytes, so reads a little further
        // on, as in the JPEG walk, are served from memory.
        window_.assign(std::max(count, kFileWindow), '\0');
        size_t got = 0;
        while (got < window_.size()) {
            const int64_t n =
                ReadFileAt(fd_, window_.data() + got, window_.size() - got, offset + got);
            // Interrupted reads are retried, and a read of zero or an error stops the loop. The
            // window keeps only what arrived, so a file shorter than its stat size yields short
            // views that Exactly rejects.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        window_.resize(got);
        windowStart_ = offset;
    }
    const std::string_view window = window_;
    if (offset - windowStart_ >= window.size())
        return {};
    return window.substr(offset - windowStart_, count);
}

PictureHeaderRead ReadPictureHeader(PictureBytes& bytes) {
    const std::string_view start = bytes.Read(0, 12);
    if (start.starts_with(kPngSignature))
        return ReadPng(bytes);
    if (start.starts_with("\xFF\xD8\xFF"))
        return ReadJpeg(bytes);
    if (start.starts_with("BM"))
        return ReadBmp(bytes);
    if (start.starts_with("GIF87a") || start.starts_with("GIF89a"))
        return ReadGif(bytes);
    if (start.starts_with(std::string_view("\0\0\1\0", 4)) ||
        start.starts_with(std::string_view("\0\0\2\0", 4)))
        return ReadIcon(bytes);
    if (start.starts_with(std::string_view("II*\0", 4)) ||
        start.starts_with(std::string_view("MM\0*", 4)) ||
        start.starts_with(std::string_view("II+\0", 4)) ||
        start.starts_with(std::string_view("MM\0+", 4)))
        return ReadTiff(bytes);
    if (start.size() == 12 && start.starts_with("RIFF") && start.substr(8, 4) == "WEBP")
        return ReadWebp(bytes);
    return {std::nullopt, kUnknownFormat};
}

std::optional<PictureSize> ReadWebpSize(std::string_view header) {
    if (header.size() < 30 || header.substr(0, 4) != "RIFF" || header.substr(8, 4) != "WEBP")
        return std::nullopt;
    const std::string_view chunk = header.substr(12, 4);
    // Width and height less one as 24-bit values at 24 and 27: a stored 319 means 320.
    if (chunk == "VP8X")
        return PictureSize{static_cast<int64_t>(Little(header, 24, 3)) + 1,
                           static_cast<int64_t>(Little(header, 27, 3)) + 1};
    // After the checked signature byte, the low 14 bits hold width less one and the next 14 height
    // less one: low bits 99 give width 100.
    if (chunk == "VP8L" && static_cast<unsigned char>(header[20]) == 0x2F) {
        const uint64_t bits = Little(header, 21, 4);
        return PictureSize{static_cast<int64_t>(bits & 0x3FFF) + 1,
                           static_cast<int64_t>((bits >> 14) & 0x3FFF) + 1};
    }
    // 14-bit width and height follow a fixed three-byte code, with no one added, so a zero reaches
    // Found and is damaged.
    if (chunk == "VP8 " && header.substr(23, 3) == "\x9d\x01\x2a")
        return PictureSize{static_cast<int64_t>(Little(header, 26, 2) & 0x3FFF),
                           static_cast<int64_t>(Little(header, 28, 2) & 0x3FFF)};
    return std::nullopt;
}

}  // namespace marlo
