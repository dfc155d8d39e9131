#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marlo {

// Pictures larger than this are not decoded, so a hostile file cannot exhaust memory.
inline constexpr int64_t kMaxPicturePixels = 64LL * 1000 * 1000;

// Why a picture of this size is not decoded.
std::string TooManyPixels(int64_t width, int64_t height);
// Whether a picture of this size is over kMaxPicturePixels (sizes of any magnitude).
bool OverPixelLimit(int64_t width, int64_t height);

// The picture formats the program reads; a file in any other format is not shown. The format is
// told by the file's first bytes, never by its name.
enum class PictureFormat { Png, Jpeg, Bmp, Gif, Icon, Tiff, Webp };

// The name gdk-pixbuf knows the format's loader by ("png", "jpeg", "bmp", "gif", "ico", "tiff",
// "webp"), and back; nullopt for any other name.
const char* PictureFormatName(PictureFormat format);
std::optional<PictureFormat> PictureFormatNamed(std::string_view name);

// Random access to the bytes of a picture file, so that a header far into the file (a JPEG frame
// after large metadata, a TIFF directory at the end) is found without reading the rest.
class PictureBytes {
public:
    virtual ~PictureBytes() = default;
    virtual uint64_t Size() const = 0;
    // Up to count bytes from offset; fewer at the end of the file or when it cannot be read. Valid
    // until the next call.
    virtual std::string_view Read(uint64_t offset, size_t count) = 0;
};

// Bytes held in memory.
class MemoryPictureBytes : public PictureBytes {
public:
    explicit MemoryPictureBytes(std::string_view bytes) : bytes_(bytes) {}
    uint64_t Size() const override { return bytes_.size(); }
    std::string_view Read(uint64_t offset, size_t count) override;

private:
    std::string_view bytes_;
};

// Bytes of an open file, read with pread through a small window; the file offset is not moved.
class FilePictureBytes : public PictureBytes {
public:
    FilePictureBytes(int fd, uint64_t size) : fd_(fd), size_(size) {}
    uint64_t Size() const override { return size_; }
    std::string_view Read(uint64_t offset, size_t count) override;

private:
    int fd_;
    uint64_t size_;
    uint64_t windowStart_ = 0;
    std::string window_;
};

// What a picture file declares about itself before any of its pixels are decoded.
struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    // The largest picture a loader may make of the file: for an icon the largest of its entries,
    // for a GIF its screen or the farthest reach of a frame.
    int64_t width = 0;
    int64_t height = 0;
    // Pictures in the file: an animated GIF's frames, an icon's entries; 1 otherwise.
    int64_t frames = 1;
};

// The header, or why there is none: the file is in no format the program reads, or its header is
// cut short or inconsistent (an icon entry reaching past the end of the file, a JPEG whose scan
// starts before its frame header, a size of zero).
struct PictureHeaderRead {
    std::optional<PictureHeader> header;
    std::string problem;
};
PictureHeaderRead ReadPictureHeader(PictureBytes& bytes);

// The canvas size a WebP file declares in its first 30 bytes (the extended header, a lossless or a
// lossy frame), or nullopt when the bytes are not such a header.
struct PictureSize {
    int64_t width = 0;
    int64_t height = 0;
};
std::optional<PictureSize> ReadWebpSize(std::string_view header);

}  // namespace marlo
