// marlo-picture-decoder FORMAT MEMORY_BYTES SECONDS
//
// Decodes the picture file on standard input with gdk-pixbuf's loader for FORMAT and writes the
// pixels to standard output (decoder_reply.h). The program starts it for every picture that is not
// a plain PNG, so that a loader that crashes, hangs or asks for gigabytes takes only this process
// with it. It limits itself before any loader runs: MEMORY_BYTES of address space, SECONDS of
// processor time, no core file, and it dies with the program that started it.
#include <glib.h>
#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

#include "pictures/picture_decoder.h"
#include "pictures/picture_header.h"

namespace {

constexpr int kPictureIn = 0;
constexpr int kReplyOut = 1;

bool Limit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    return ::setrlimit(resource, &limit) == 0;
}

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const std::optional<marlo::PictureFormat> format = marlo::PictureFormatNamed(argv[1]);
    char* end = nullptr;
    const unsigned long long memory = std::strtoull(argv[2], &end, 10);
    const unsigned long seconds = std::strtoul(argv[3], &end, 10);
    if (!format || memory == 0 || seconds == 0)
        return 2;
    // A decoder whose program has gone has no one to answer.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == 1)
        return 1;
    // One malloc arena: each further arena reserves 64 MB of address space.
    ::mallopt(M_ARENA_MAX, 1);
    if (!Limit(RLIMIT_CORE, 0) || !Limit(RLIMIT_AS, static_cast<rlim_t>(memory)) ||
        !Limit(RLIMIT_CPU, static_cast<rlim_t>(seconds) + 1))
        return 1;
    g_log_set_default_handler(OnLog, nullptr);
    g_log_set_writer_func(OnStructuredLog, nullptr, nullptr);
    try {
        return marlo::DecodePictureForParent(kPictureIn, *format, kReplyOut);
    } catch (const std::bad_alloc&) {
        marlo::SendDecoderFailure(kReplyOut, marlo::DecoderReply::OutOfMemory, {});
        return 1;
    }
}
