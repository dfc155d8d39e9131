// The picture decoder process on Linux: posix_spawn of the decoder program with the picture file as
// its standard input and a pipe as its standard output; poll() keeps the deadline.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "pictures/decoder_process.h"
#include "pictures/decoder_reply.h"

extern char** environ;

namespace marlo {
namespace {

using Clock = std::chrono::steady_clock;

const char* const kDecoderMissing = "the picture decoder is missing: ";
const char* const kDecoderNotStarted = "the picture decoder cannot be started: ";
const char* const kDecoderGaveNothing = "the picture decoder gave no picture";

std::string TookTooLong(std::chrono::milliseconds deadline) {
    const auto tenths = (deadline.count() + 99) / 100;
    std::string seconds = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        seconds += "." + std::to_string(tenths % 10);
    return "the picture decoder took longer than " + seconds + " seconds";
}

std::string NeededTooMuch(uint64_t memoryBytes) {
    return "the picture decoder needed more than " + std::to_string(memoryBytes >> 20) +
           " MB of memory";
}

std::string Crashed(int signal) {
    const char* name = sigdescr_np(signal);
    return std::string("the picture decoder crashed (") +
           (name != nullptr ? name : "signal " + std::to_string(signal)) + ")";
}

// A descriptor numbered 3 or above, so that placing the child's 0 and 1 cannot overwrite it.
class HighFd {
public:
    explicit HighFd(int fd) : fd_(fd) {
        if (fd >= 0 && fd < 3)
            owned_ = fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    }
    ~HighFd() {
        if (owned_ >= 0)
            ::close(owned_);
    }
    HighFd(const HighFd&) = delete;
    HighFd& operator=(const HighFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
    int owned_ = -1;
};

enum class Read { Done, Ended, TimedOut };

// Reads exactly count bytes unless the pipe ends or the deadline passes first.
Read ReadBefore(int fd, void* data, size_t count, Clock::time_point deadline) {
    char* bytes = static_cast<char*>(data);
    while (count > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return Read::TimedOut;
        pollfd ready{fd, POLLIN, 0};
        const int polled =
            ::poll(&ready, 1, static_cast<int>(std::min<int64_t>(left.count(), INT_MAX)));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            return Read::Ended;
        if (polled == 0)
            continue;  // the deadline is checked above
        const ssize_t n = ::read(fd, bytes, count);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return Read::Ended;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return Read::Done;
}

// The child's end: its wait status, or -1 when it cannot be had.
int Reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return status;
}

// Reap, but a child still running at the deadline (it may have closed its output and gone on) is
// stopped first; overran says so.
int ReapBefore(pid_t pid, Clock::time_point deadline, bool& overran) {
    // Readable once the child has ended. The system call itself: glibc 2.36's header declares its
    // wrapper without C linkage.
    const int exited = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    int status = 0;
    while (true) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0) {
            status = -1;
            break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            overran = true;
            ::kill(pid, SIGKILL);
            status = Reap(pid);
            break;
        }
        if (exited >= 0) {
            pollfd ready{exited, POLLIN, 0};
            ::poll(&ready, 1, static_cast<int>(std::min<int64_t>(left.count(), INT_MAX)));
        } else {
            ::usleep(1000);
        }
    }
    if (exited >= 0)
        ::close(exited);
    return status;
}

bool ExitedCleanly(int status) {
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Why a decoder that gave no picture ended: its reply when it sent one, otherwise how it ended.
std::string Failure(const DecoderReply* reply, const std::string& text, int status,
                    const DecoderBudget& budget) {
    if (reply != nullptr && reply->status == DecoderReply::OutOfMemory)
        return NeededTooMuch(budget.memoryBytes);
    if (reply != nullptr && reply->status == DecoderReply::Failed)
        return text;
    if (status != -1 && WIFSIGNALED(status)) {
        if (WTERMSIG(status) == SIGXCPU)  // its processor time ran out
            return TookTooLong(budget.deadline);
        return Crashed(WTERMSIG(status));
    }
    return kDecoderGaveNothing;
}

cairo_surface_t* ReadPicture(int out, const DecoderReply& reply, Clock::time_point deadline) {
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
    if (stride == rowBytes) {
        whole =
            ReadBefore(out, data, rowBytes * static_cast<size_t>(height), deadline) == Read::Done;
    } else {
        for (int y = 0; y < height && whole; ++y)
            whole = ReadBefore(out, data + static_cast<size_t>(y) * stride, rowBytes, deadline) ==
                    Read::Done;
    }
    if (!whole) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace

std::string PictureDecoderPath() {
    static const std::string path = [] {
        char self[PATH_MAX];
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof self)
            return std::string();
        const std::filesystem::path program(std::string(self, static_cast<size_t>(length)));
        return (program.parent_path() / MARLO_PICTURE_DECODER_FROM_PROGRAM)
            .lexically_normal()
            .string();
    }();
    return path;
}

ProcessDecode DecodeInDecoderProcess(int fd, PictureFormat format, const DecoderBudget& budget) {
    return DecodeInDecoderProcess(fd, format, budget, PictureDecoderPath());
}

ProcessDecode DecodeInDecoderProcess(int fd, PictureFormat format, const DecoderBudget& budget,
                                     const std::string& program) {
    ProcessDecode result;
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
        result.failure = kDecoderMissing + program;
        return result;
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.failure = kDecoderNotStarted + std::string(std::strerror(errno));
        return result;
    }
    const Clock::time_point deadline = Clock::now() + budget.deadline;
    const HighFd picture(fd);
    const HighFd replyIn(pipeFds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, picture.get(), 0);
    posix_spawn_file_actions_adddup2(&actions, replyIn.get(), 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Whatever else this program has open (a keyboard, the display) is not the decoder's.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t usual;
    sigemptyset(&usual);
    sigaddset(&usual, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &usual);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const std::string memory = std::to_string(budget.memoryBytes);
    const std::string seconds = std::to_string((budget.deadline.count() + 999) / 1000);
    std::string formatName = PictureFormatName(format);
    char* const argv[] = {const_cast<char*>(program.c_str()), formatName.data(),
                          const_cast<char*>(memory.c_str()), const_cast<char*>(seconds.c_str()),
                          nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeFds[1]);
    const int out = pipeFds[0];
    if (spawned != 0) {
        ::close(out);
        result.failure = kDecoderNotStarted + std::string(std::strerror(spawned));
        return result;
    }

    DecoderReply reply;
    const Read head = ReadBefore(out, &reply, sizeof reply, deadline);
    bool timedOut = head == Read::TimedOut;
    bool gaveUp = false;  // the reply was of no use; the decoder is stopped
    const bool replied = head == Read::Done && reply.magic == DecoderReply::kMagic;
    std::string text;
    if (replied && reply.status == DecoderReply::Picture) {
        result.surface = ReadPicture(out, reply, deadline);
        gaveUp = result.surface == nullptr;
        timedOut = gaveUp && Clock::now() >= deadline;
    } else if (replied && reply.textLength <= kMaxDecoderText) {
        text.resize(reply.textLength);
        if (ReadBefore(out, text.data(), text.size(), deadline) != Read::Done)
            text.clear();
    }
    if (timedOut || gaveUp)
        ::kill(pid, SIGKILL);
    ::close(out);
    const int status = ReapBefore(pid, deadline, timedOut);
    if (result.surface != nullptr && !ExitedCleanly(status)) {
        cairo_surface_destroy(result.surface);
        result.surface = nullptr;
    }
    if (result.surface == nullptr) {
        if (timedOut)
            result.failure = TookTooLong(budget.deadline);
        else if (gaveUp)
            result.failure = kDecoderGaveNothing;
        else
            result.failure = Failure(replied ? &reply : nullptr, text, status, budget);
        if (result.failure.empty())
            result.failure = kDecoderGaveNothing;
    }
    return result;
}

}  // namespace marlo
