#include "pictures/picture_decoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "pictures/file_access.h"
#include "pictures/picture_failure.h"

namespace marlo {
namespace {

// Icons are small; a larger one is left to the icon loader, which reads only what it needs.
constexpr uint64_t kMaxIconBytes = 16 * 1024 * 1024;
constexpr size_t kChunk = 64 * 1024;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

using picture_failure::kNotDecoded;

bool WriteAll(int out, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(out, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Up to count bytes of the file from offset.
std::string ReadAt(int fd, uint64_t offset, size_t count) {
    std::string bytes(count, '\0');
    size_t got = 0;
    while (got < count) {
        const int64_t n = ReadFileAt(fd, bytes.data() + got, count - got, offset + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

uint32_t Little(std::string_view bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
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

// Where a decode sends its reply, and what it does with a picture larger than it may be.
struct LoadTarget {
    int out = -1;
    bool ownProcess = true;     // false: decoding inside the program, which must go on
    std::string tooManyPixels;  // set when the loader announced more pixels than allowed
};

// A picture whose loader announces more pixels than a picture may have is given up before the
// loader allocates them, whatever the header said: a decoding process ends at once; inside the
// program the loader is told to make a single pixel, and the picture fails once it is closed.
void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer targetData) {
    if (!OverPixelLimit(width, height))
        return;
    LoadTarget& target = *static_cast<LoadTarget*>(targetData);
    if (target.ownProcess) {
        SendDecoderFailure(target.out, DecoderReply::Failed, TooManyPixels(width, height));
        std::_Exit(1);
    }
    target.tooManyPixels = TooManyPixels(width, height);
    gdk_pixbuf_loader_set_size(loader, 1, 1);
}

// Feeds the bytes to gdk-pixbuf's loader of the given type. The caller unrefs the result.
GdkPixbuf* Load(const char* type, LoadTarget& target, const std::string_view* bytes, int fd,
                std::string& failure) {
    GError* error = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, &error);
    if (loader == nullptr) {
        failure = error != nullptr ? error->message : kNotDecoded;
        g_clear_error(&error);
        return nullptr;
    }
    // The loader calls back during the writes and the close below.
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &target);
    bool written = true;
    if (bytes != nullptr) {
        written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes->data()),
                                          bytes->size(), &error) != FALSE;
    } else {
        std::vector<guchar> chunk(kChunk);
        for (uint64_t offset = 0; written;) {
            const int64_t n = ReadFileAt(fd, chunk.data(), chunk.size(), offset);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            offset += static_cast<uint64_t>(n);
            written = gdk_pixbuf_loader_write(loader, chunk.data(), static_cast<gsize>(n),
                                              &error) != FALSE;
        }
    }
    // Closing after a failed write only adds a second error.
    const bool closed =
        gdk_pixbuf_loader_close(loader, written ? &error : nullptr) != FALSE || !written;
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf != nullptr)
        g_object_ref(pixbuf);
    else
        failure = error != nullptr ? error->message : kNotDecoded;
    g_clear_error(&error);
    g_object_unref(loader);
    if (pixbuf != nullptr && !target.tooManyPixels.empty()) {
        g_object_unref(pixbuf);
        pixbuf = nullptr;
    }
    if (!target.tooManyPixels.empty())
        failure = target.tooManyPixels;
    return pixbuf;
}

// The whole file when it is an icon small enough to hold.
std::optional<std::string> IconBytes(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size <= 0 ||
        static_cast<uint64_t>(info.st_size) > kMaxIconBytes)
        return std::nullopt;
    std::string bytes = ReadAt(fd, 0, static_cast<size_t>(info.st_size));
    if (bytes.size() != static_cast<size_t>(info.st_size))
        return std::nullopt;
    return bytes;
}

bool Opaque(GdkPixbuf* pixbuf) {
    if (!gdk_pixbuf_get_has_alpha(pixbuf))
        return true;
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    for (int y = 0; y < height; ++y) {
        const guchar* row = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            if (row[x * channels + 3] != 255)
                return false;
        }
    }
    return true;
}

// Sends the pixbuf (RGB or RGBA, straight alpha unless premultiplied) as premultiplied words.
bool SendPicture(int out, GdkPixbuf* pixbuf, bool premultiplied) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (hasAlpha ? 4 : 3) ||
        width <= 0 || height <= 0) {
        SendDecoderFailure(out, DecoderReply::Failed, kNotDecoded);
        return false;
    }
    const bool opaque = Opaque(pixbuf);
    DecoderReply reply;
    reply.width = static_cast<uint32_t>(width);
    reply.height = static_cast<uint32_t>(height);
    reply.opaque = opaque ? 1 : 0;
    if (!WriteAll(out, &reply, sizeof reply))
        return false;
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    // Rows go out in batches of about kChunk bytes: one write per row would be one system call
    // per row of a small picture.
    const size_t rowWords = static_cast<size_t>(width);
    const size_t batchRows = std::max<size_t>(1, kChunk / (rowWords * sizeof(uint32_t)));
    std::vector<uint32_t> batch(rowWords * batchRows);
    size_t rowsHeld = 0;
    for (int y = 0; y < height; ++y) {
        const guchar* s = pixels + static_cast<ptrdiff_t>(y) * stride;
        uint32_t* row = batch.data() + rowsHeld * rowWords;
        for (int x = 0; x < width; ++x, s += channels) {
            const uint32_t a = hasAlpha && !opaque ? s[3] : 255u;
            auto pre = [a, premultiplied](uint32_t c) {
                return premultiplied ? std::min(c, a) : (c * a + 127) / 255;
            };
            row[x] = (a << 24) | (pre(s[0]) << 16) | (pre(s[1]) << 8) | pre(s[2]);
        }
        if (++rowsHeld == batchRows || y + 1 == height) {
            if (!WriteAll(out, batch.data(), rowsHeld * rowWords * sizeof(uint32_t)))
                return false;
            rowsHeld = 0;
        }
    }
    return true;
}

}  // namespace

void SendDecoderFailure(int out, DecoderReply::Status status, std::string_view text) {
    text = text.substr(0, kMaxDecoderText);
    DecoderReply reply;
    reply.status = status;
    reply.textLength = static_cast<uint32_t>(text.size());
    // One write, so the reply arrives whole even when the process is about to end.
    char message[sizeof reply + kMaxDecoderText];
    std::copy_n(reinterpret_cast<const char*>(&reply), sizeof reply, message);
    std::copy(text.begin(), text.end(), message + sizeof reply);
    WriteAll(out, message, sizeof reply + text.size());
}

void LoadPictureLoaders() {
    for (const PictureFormat format :
         {PictureFormat::Png, PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Gif,
          PictureFormat::Icon, PictureFormat::Tiff, PictureFormat::Webp}) {
        GdkPixbufLoader* loader =
            gdk_pixbuf_loader_new_with_type(PictureFormatName(format), nullptr);
        if (loader == nullptr)
            continue;
        gdk_pixbuf_loader_close(loader, nullptr);  // empty: an error, and nothing else
        g_object_unref(loader);
    }
}

namespace {

int Decode(int fd, PictureFormat format, LoadTarget& target) {
    const int out = target.out;
    std::string failure;
    GdkPixbuf* pixbuf = nullptr;
    bool handled = false;
    if (format == PictureFormat::Icon) {
        if (const std::optional<std::string> icon = IconBytes(fd)) {
            if (const std::optional<std::string_view> png = ChosenPngEntry(*icon)) {
                pixbuf = Load("png", target, &*png, -1, failure);
                handled = true;
            }
        }
    }
    if (!handled)
        pixbuf = Load(PictureFormatName(format), target, nullptr, fd, failure);
    if (pixbuf == nullptr) {
        SendDecoderFailure(out, DecoderReply::Failed, failure);
        return 1;
    }
    // gdk-pixbuf's TIFF loader returns colours already multiplied by alpha, whatever the file
    // holds.
    const bool premultiplied = format == PictureFormat::Tiff && gdk_pixbuf_get_has_alpha(pixbuf);
    const bool sent = SendPicture(out, pixbuf, premultiplied);
    g_object_unref(pixbuf);
    return sent ? 0 : 1;
}

}  // namespace

int DecodePictureForParent(int fd, PictureFormat format, int out) {
    LoadTarget target;
    target.out = out;
    return Decode(fd, format, target);
}

int DecodePictureInProgram(int fd, PictureFormat format, int out) {
    LoadTarget target;
    target.out = out;
    target.ownProcess = false;
    return Decode(fd, format, target);
}

}  // namespace marlo
