// A picture decoder server that misbehaves as each picture's format tells it to, for the tests of
// the program's side: the real server's request handling (decoder_server.h) with a decoding that
// crashes, hangs, answers nonsense or takes the server down.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "pictures/decoder_reply.h"
#include "pictures/decoder_server.h"

namespace {

pid_t server = 0;

void Write(const void* data, size_t size) {
    if (::write(1, data, size) != static_cast<ssize_t>(size))
        std::_Exit(1);
}

int OnePixel() {
    marlo::DecoderReply reply;
    reply.width = 1;
    reply.height = 1;
    reply.opaque = 1;
    const uint32_t green = 0xFF00FF00;
    Write(&reply, sizeof reply);
    Write(&green, sizeof green);
    return 0;
}

int Misbehave(marlo::PictureFormat format) {
    switch (format) {
        case marlo::PictureFormat::Png:
            ::raise(SIGSEGV);
            return 1;
        case marlo::PictureFormat::Jpeg:  // hangs until its alarm
            while (true)
                ::pause();
        case marlo::PictureFormat::Gif:
            Write("nonsense", 8);
            return 0;
        case marlo::PictureFormat::Bmp: {
            marlo::DecoderReply reply;
            reply.status = marlo::DecoderReply::OutOfMemory;
            Write(&reply, sizeof reply);
            std::abort();
        }
        case marlo::PictureFormat::Tiff:  // closes its output and hangs
            ::close(1);
            while (true)
                ::pause();
        case marlo::PictureFormat::Icon:  // takes the server down, then answers
            ::kill(server, SIGKILL);
            return OnePixel();
        case marlo::PictureFormat::Webp:
            return OnePixel();
    }
    return 1;
}

}  // namespace

int main() {
    server = ::getpid();
    return marlo::ServeDecodeRequests(0, Misbehave);
}
