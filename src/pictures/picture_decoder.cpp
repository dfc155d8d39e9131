#include "pictures/picture_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>

namespace marlo {
namespace {

// Icons are small; a larger file is left to gdk-pixbuf, which reads only what it needs.
constexpr std::streamoff kMaxIconBytes = 16 * 1024 * 1024;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

uint32_t Little(std::string_view bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

std::optional<std::string> ReadIconFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[4] = {};
    if (!in.read(header, sizeof header) || std::memcmp(header, "\0\0\1\0", 4) != 0)
        return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxIconBytes)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size))
        return std::nullopt;
    return bytes;
}

// The PNG stream of the icon entry gdk-pixbuf would show (the largest, then the deepest), when
// that entry is PNG-compressed.
std::optional<std::string_view> ChosenPngEntry(std::string_view icon) {
    if (icon.size() < 6)
        return std::nullopt;
    const size_t count = Little(icon, 4, 2);
    if (count == 0 || icon.size() < 6 + count * 16)
        return std::nullopt;
    uint32_t bestArea = 0;
    uint32_t bestDepth = 0;
    std::optional<size_t> best;
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = 6 + i * 16;
        const uint32_t width = Little(icon, entry, 1) == 0 ? 256 : Little(icon, entry, 1);
        const uint32_t height = Little(icon, entry + 1, 1) == 0 ? 256 : Little(icon, entry + 1, 1);
        const uint32_t depth = Little(icon, entry + 6, 2);
        const uint32_t area = width * height;
        if (!best || area > bestArea || (area == bestArea && depth > bestDepth)) {
            best = entry;
            bestArea = area;
            bestDepth = depth;
        }
    }
    const uint64_t length = Little(icon, *best + 8, 4);
    const uint64_t offset = Little(icon, *best + 12, 4);
    if (offset + length > icon.size() || length < kPngSignature.size())
        return std::nullopt;
    const std::string_view data = icon.substr(offset, length);
    if (!data.starts_with(kPngSignature))
        return std::nullopt;
    return data;
}

GdkPixbuf* DecodePng(std::string_view png) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (loader == nullptr)
        return nullptr;
    const bool written =
        gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(),
                                nullptr) != FALSE;
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr) != FALSE;
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf != nullptr)
        g_object_ref(pixbuf);
    g_object_unref(loader);
    return pixbuf;
}

bool IsTiff(const std::string& path) {
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), nullptr, nullptr);
    if (format == nullptr)
        return false;
    gchar* name = gdk_pixbuf_format_get_name(format);
    const bool tiff = name != nullptr && std::strcmp(name, "tiff") == 0;
    g_free(name);
    return tiff;
}

uint32_t Little24(std::string_view bytes, size_t at) {
    return Little(bytes, at, 3);
}

}  // namespace

std::optional<PictureSize> ReadWebpSize(std::string_view header) {
    if (header.size() < 30 || header.substr(0, 4) != "RIFF" || header.substr(8, 4) != "WEBP")
        return std::nullopt;
    const std::string_view chunk = header.substr(12, 4);
    if (chunk == "VP8X")
        return PictureSize{int64_t{Little24(header, 24)} + 1, int64_t{Little24(header, 27)} + 1};
    if (chunk == "VP8L" && static_cast<unsigned char>(header[20]) == 0x2F) {
        const uint32_t bits = Little(header, 21, 4);
        return PictureSize{int64_t{bits & 0x3FFF} + 1, int64_t{(bits >> 14) & 0x3FFF} + 1};
    }
    if (chunk == "VP8 " && header.substr(23, 3) == "\x9d\x01\x2a")
        return PictureSize{Little(header, 26, 2) & 0x3FFF, Little(header, 28, 2) & 0x3FFF};
    return std::nullopt;
}

std::string ReadFileStart(const std::string& path, size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

DecodedPicture DecodePictureFile(const std::string& path) {
    DecodedPicture decoded;
    if (const std::optional<std::string> icon = ReadIconFile(path)) {
        if (const std::optional<std::string_view> png = ChosenPngEntry(*icon)) {
            decoded.pixbuf = DecodePng(*png);
            return decoded;
        }
    }
    GError* error = nullptr;
    decoded.pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
    if (error != nullptr)
        g_error_free(error);
    decoded.premultiplied =
        decoded.pixbuf != nullptr && gdk_pixbuf_get_has_alpha(decoded.pixbuf) && IsTiff(path);
    return decoded;
}

}  // namespace marlo
