// marlo-picture-decoder: the picture decoder server (decoder_server.h). The program starts it
// with a control socket on standard input the first time a picture is not a plain PNG; it loads
// gdk-pixbuf's loaders once and decodes every picture asked for in a process of its own, so that
// a loader that crashes, hangs or asks for gigabytes takes only that process with it. It ends
// when the program closes the socket.
#include <glib.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstring>
#include <new>
#include <string_view>

#include "pictures/decoder_server.h"
#include "pictures/picture_decoder.h"

namespace {

constexpr int kControl = 0;
constexpr int kPictureIn = 0;  // in each decoding process
constexpr int kReplyOut = 1;

// GLib ends the process on a failed allocation; the reply says why first.
void Report(std::string_view message) {
    const bool memory = message.find("failed to allocate") != std::string_view::npos;
    marlo::SendDecoderFailure(
        kReplyOut, memory ? marlo::DecoderReply::OutOfMemory : marlo::DecoderReply::Failed,
        message);
}

void OnLog(const gchar*, GLogLevelFlags level, const gchar* message, gpointer) {
    if ((level & G_LOG_LEVEL_ERROR) != 0 && message != nullptr)
        Report(message);
}

GLogWriterOutput OnStructuredLog(GLogLevelFlags level, const GLogField* fields, gsize count,
                                 gpointer) {
    if ((level & G_LOG_LEVEL_ERROR) != 0) {
        for (gsize i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "MESSAGE") == 0 && fields[i].length < 0)
                Report(static_cast<const char*>(fields[i].value));
        }
    }
    return G_LOG_WRITER_HANDLED;
}

int Decode(marlo::PictureFormat format) {
    try {
        return marlo::DecodePictureForParent(kPictureIn, format, kReplyOut);
    } catch (const std::bad_alloc&) {
        marlo::SendDecoderFailure(kReplyOut, marlo::DecoderReply::OutOfMemory, {});
        return 1;
    }
}

}  // namespace

int main() {
    // One malloc arena: each further arena reserves 64 MB of address space.
    ::mallopt(M_ARENA_MAX, 1);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    g_log_set_default_handler(OnLog, nullptr);
    g_log_set_writer_func(OnStructuredLog, nullptr, nullptr);
    marlo::LoadPictureLoaders();
    return marlo::ServeDecodeRequests(kControl, Decode);
}
