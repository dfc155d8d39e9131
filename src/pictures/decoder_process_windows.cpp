#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <thread>

#include "pictures/decoder_process.h"
#include "pictures/decoder_reply.h"
#include "pictures/picture_decoder.h"
#include "pictures/picture_failure.h"

// Pictures are decoded inside the program on Windows, on a thread of their own that writes the
// same reply a decoding process would. The size limits of the header reader and of the loader's
// own announcement hold; the memory and time budgets of a separate process do not.

namespace marlo {
namespace {

constexpr unsigned kPipeBytes = 1u << 20;

// Reads exactly count bytes unless the pipe ends first.
bool ReadAll(int fd, void* data, size_t count) {
    char* bytes = static_cast<char*>(data);
    while (count > 0) {
        const unsigned asked = count > INT_MAX ? INT_MAX : static_cast<unsigned>(count);
        const int n = ::_read(fd, bytes, asked);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

cairo_surface_t* ReadPicture(int out, const DecoderReply& reply) {
    if (reply.width == 0 || reply.height == 0 || reply.width > INT32_MAX ||
        reply.height > INT32_MAX ||
        static_cast<int64_t>(reply.width) * reply.height > kMaxPicturePixels)
        return nullptr;
    const int width = static_cast<int>(reply.width);
    const int height = static_cast<int>(reply.height);
    cairo_surface_t* surface = cairo_image_surface_create(
        reply.opaque != 0 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    bool whole = true;
    for (int y = 0; y < height && whole; ++y)
        whole = ReadAll(out, data + static_cast<size_t>(y) * stride, rowBytes);
    if (!whole) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

ProcessDecode ReadReply(int out) {
    ProcessDecode result;
    DecoderReply reply;
    if (!ReadAll(out, &reply, sizeof reply) || reply.magic != DecoderReply::kMagic) {
        result.failure = picture_failure::kDecoderGaveNothing;
        return result;
    }
    if (reply.status == DecoderReply::Picture) {
        result.surface = ReadPicture(out, reply);
        if (result.surface == nullptr)
            result.failure = picture_failure::kDecoderGaveNothing;
        return result;
    }
    std::string text(reply.textLength <= kMaxDecoderText ? reply.textLength : 0, '\0');
    if (text.empty() || !ReadAll(out, text.data(), text.size()))
        text = picture_failure::kDecoderGaveNothing;
    result.failure = text;
    return result;
}

}  // namespace

std::string PictureDecoderPath() {
    return std::string();
}

ProcessDecode DecodeInDecoderProcess(int fd, PictureFormat format, const DecoderBudget& budget) {
    return DecodeInDecoderProcess(fd, format, budget, PictureDecoderPath());
}

ProcessDecode DecodeInDecoderProcess(int fd, PictureFormat format, const DecoderBudget&,
                                     const std::string&) {
    int ends[2];
    if (::_pipe(ends, kPipeBytes, _O_BINARY | _O_NOINHERIT) != 0) {
        ProcessDecode failed;
        failed.failure =
            picture_failure::Fill(picture_failure::kDecoderNotStarted, std::strerror(errno));
        return failed;
    }
    std::thread decoder([fd, format, in = ends[1]] {
        DecodePictureInProgram(fd, format, in);
        ::_close(in);
    });
    ProcessDecode result = ReadReply(ends[0]);
    // Closing the reading end first ends a decoder still writing a reply no longer read.
    ::_close(ends[0]);
    decoder.join();
    return result;
}

}  // namespace marlo
