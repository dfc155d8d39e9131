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
#include "pictures/reply_surface.h"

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
    const ReplySurface picture = NewReplySurface(reply);
    if (picture.surface == nullptr)
        return nullptr;
    bool whole = true;
    for (int y = 0; y < picture.height && whole; ++y)
        whole =
            ReadAll(out, picture.data + static_cast<size_t>(y) * picture.stride, picture.rowBytes);
    return FinishReplySurface(picture, whole);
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
