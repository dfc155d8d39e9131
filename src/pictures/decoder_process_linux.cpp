// The picture decoder on Linux: the decoder server (decoder_server.h) started once with
// posix_spawn and a control socket; each picture is sent to it with its file and the write end of
// a pipe (SCM_RIGHTS), and its reply read from the pipe with poll() keeping the deadline.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "pictures/decoder_process.h"
#include "pictures/decoder_reply.h"
#include "pictures/picture_failure.h"
#include "pictures/reply_surface.h"

extern char** environ;

namespace marlo {
namespace {

using Clock = std::chrono::steady_clock;

using picture_failure::Fill;
using picture_failure::kDecoderGaveNothing;
constexpr int kPipeBytes = 1 << 20;

std::string NotStarted(int error) {
    return Fill(picture_failure::kDecoderNotStarted, std::strerror(error));
}

std::string TookTooLong(std::chrono::milliseconds deadline) {
    const auto tenths = (deadline.count() + 99) / 100;
    std::string seconds = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        seconds += "." + std::to_string(tenths % 10);
    return Fill(picture_failure::kDecoderTookTooLong, seconds);
}

std::string NeededTooMuch(uint64_t memoryBytes) {
    return Fill(picture_failure::kDecoderNeededTooMuch, std::to_string(memoryBytes >> 20));
}

std::string Crashed(int signal) {
    const char* name = sigdescr_np(signal);
    return Fill(picture_failure::kDecoderCrashed,
                name != nullptr ? std::string(name) : "signal " + std::to_string(signal));
}

// A descriptor numbered 3 or above, so that placing the server's 0 cannot overwrite it.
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

// The running server of one decoder program, started at its first request and again when it has
// gone. Requests from several threads are sent one at a time.
class DecoderServer {
public:
    explicit DecoderServer(std::string program) : program_(std::move(program)) {}
    ~DecoderServer() { Stop(); }
    DecoderServer(const DecoderServer&) = delete;
    DecoderServer& operator=(const DecoderServer&) = delete;

    // Empty when the request is on its way; otherwise why not.
    std::string Send(const DecodeRequest& request, int picture, int reply) {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (control_ < 0) {
                const std::string why = Start();
                if (!why.empty())
                    return why;
            }
            if (SendOver(control_, request, picture, reply))
                return {};
            Stop();  // it has gone or stopped listening: a new one takes the request
        }
        return NotStarted(errno);
    }

    // Ends the server when it has closed its end, so the next Send starts another.
    void ForgetIfGone() {
        const std::lock_guard<std::mutex> lock(mutex_);
        pollfd gone{control_, POLLRDHUP, 0};
        if (control_ >= 0 && ::poll(&gone, 1, 0) > 0 && (gone.revents & (POLLHUP | POLLRDHUP)))
            Stop();
    }

private:
    static bool SendOver(int control, const DecodeRequest& request, int picture, int reply) {
        alignas(cmsghdr) char fdSpace[CMSG_SPACE(2 * sizeof(int))] = {};
        iovec part{const_cast<DecodeRequest*>(&request), sizeof request};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = fdSpace;
        message.msg_controllen = sizeof fdSpace;
        cmsghdr* fds = CMSG_FIRSTHDR(&message);
        fds->cmsg_level = SOL_SOCKET;
        fds->cmsg_type = SCM_RIGHTS;
        fds->cmsg_len = CMSG_LEN(2 * sizeof(int));
        const int sent[2] = {picture, reply};
        std::memcpy(CMSG_DATA(fds), sent, sizeof sent);
        while (true) {
            // Not waiting: a server that stops reading is replaced rather than waited for.
            const ssize_t n = ::sendmsg(control, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            return n == static_cast<ssize_t>(sizeof request);
        }
    }

    std::string Start() {
        if (program_.empty() || ::access(program_.c_str(), X_OK) != 0)
            return Fill(picture_failure::kDecoderMissing, program_);
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
            return NotStarted(errno);
        const HighFd serverEnd(ends[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, serverEnd.get(), 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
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
        char* const argv[] = {const_cast<char*>(program_.c_str()), nullptr};
        pid_t pid = 0;
        const int spawned =
            ::posix_spawn(&pid, program_.c_str(), &actions, &attributes, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(ends[1]);
        if (spawned != 0) {
            ::close(ends[0]);
            return NotStarted(spawned);
        }
        control_ = ends[0];
        pid_ = pid;
        return {};
    }

    void Stop() {
        if (control_ >= 0)
            ::close(control_);
        control_ = -1;
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = -1;
    }

    std::mutex mutex_;
    std::string program_;
    int control_ = -1;
    pid_t pid_ = -1;
};

DecoderServer& ServerFor(const std::string& program) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<DecoderServer>> servers;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<DecoderServer>& server = servers[program];
    if (!server)
        server = std::make_unique<DecoderServer>(program);
    return *server;
}

enum class Read { Done, Ended, TimedOut };

// Reads exactly count bytes unless the pipe ends or the deadline passes first; counts what came.
Read ReadBefore(int fd, void* data, size_t count, Clock::time_point deadline, size_t& received) {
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
        received += static_cast<size_t>(n);
    }
    return Read::Done;
}

cairo_surface_t* ReadPicture(int out, const DecoderReply& reply, Clock::time_point deadline,
                             size_t& received) {
    const ReplySurface picture = NewReplySurface(reply);
    if (picture.surface == nullptr)
        return nullptr;
    bool whole = true;
    if (picture.stride == picture.rowBytes) {
        whole =
            ReadBefore(out, picture.data, picture.rowBytes * static_cast<size_t>(picture.height),
                       deadline, received) == Read::Done;
    } else {
        for (int y = 0; y < picture.height && whole; ++y)
            whole = ReadBefore(out, picture.data + static_cast<size_t>(y) * picture.stride,
                               picture.rowBytes, deadline, received) == Read::Done;
    }
    return FinishReplySurface(picture, whole);
}

// Why a decoder that gave no picture ended: its reply when it sent one, otherwise how it ended.
std::string Failure(const DecoderReply* reply, const std::string& text, int status,
                    const DecoderBudget& budget) {
    if (reply != nullptr && reply->status == DecoderReply::OutOfMemory)
        return NeededTooMuch(budget.memoryBytes);
    if (reply != nullptr && reply->status == DecoderReply::Failed && !text.empty())
        return text;
    if (status != -1 && WIFSIGNALED(status)) {
        // Its processor time or its alarm ran out.
        if (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGALRM)
            return TookTooLong(budget.deadline);
        return Crashed(WTERMSIG(status));
    }
    return kDecoderGaveNothing;
}

struct Attempt {
    ProcessDecode decode;
    bool unanswered = false;  // nothing at all came back: the request never reached a server
};

Attempt DecodeOnce(DecoderServer& server, int fd, PictureFormat format,
                   const DecoderBudget& budget) {
    Attempt attempt;
    ProcessDecode& result = attempt.decode;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.failure = NotStarted(errno);
        return attempt;
    }
    const int out = pipeFds[0];
    // A key's picture in a few reads rather than one per 64 kB; the system's default size serves
    // when it may not be raised.
    ::fcntl(out, F_SETPIPE_SZ, kPipeBytes);
    DecodeRequest request;
    request.format = static_cast<uint32_t>(format);
    request.memoryBytes = budget.memoryBytes;
    request.seconds =
        static_cast<uint32_t>(std::max<int64_t>(1, (budget.deadline.count() + 999) / 1000));
    const Clock::time_point deadline = Clock::now() + budget.deadline;
    const std::string notSent = server.Send(request, fd, pipeFds[1]);
    ::close(pipeFds[1]);
    if (!notSent.empty()) {
        ::close(out);
        result.failure = notSent;
        return attempt;
    }

    // The reply, or straight away how the decoding process ended when it sent none.
    size_t received = 0;
    DecoderReply reply;
    DecoderEnd end;
    Read head = ReadBefore(out, &reply.magic, sizeof reply.magic, deadline, received);
    const bool endFirst = head == Read::Done && reply.magic == DecoderEnd::kMagic;
    if (head == Read::Done && reply.magic == DecoderReply::kMagic)
        head =
            ReadBefore(out, &reply.status, sizeof reply - sizeof reply.magic, deadline, received);
    bool timedOut = head == Read::TimedOut;
    bool gaveUp = false;  // the reply was of no use
    const bool replied = head == Read::Done && reply.magic == DecoderReply::kMagic;
    std::string text;
    if (replied && reply.status == DecoderReply::Picture) {
        result.surface = ReadPicture(out, reply, deadline, received);
        gaveUp = result.surface == nullptr;
        timedOut = gaveUp && Clock::now() >= deadline;
    } else if (replied && reply.textLength <= kMaxDecoderText) {
        text.resize(reply.textLength);
        if (ReadBefore(out, text.data(), text.size(), deadline, received) != Read::Done)
            text.clear();
    }
    int status = -1;
    // A whole picture is taken as it came: how its process ended adds nothing, and waiting for
    // that end would put the process's exit on the way of every picture.
    const bool whole = result.surface != nullptr;
    if (!whole && !timedOut && !gaveUp && (replied || endFirst)) {
        // How the decoding process ended comes last, once it has.
        Read ending = Read::Done;
        if (endFirst) {
            end.magic = reply.magic;
            ending = ReadBefore(out, &end.waitStatus, sizeof end.waitStatus, deadline, received);
        } else {
            ending = ReadBefore(out, &end, sizeof end, deadline, received);
        }
        timedOut = ending == Read::TimedOut;
        if (ending == Read::Done && end.magic == DecoderEnd::kMagic)
            status = end.waitStatus;
    }
    if (!replied && head == Read::Ended && received == 0)
        attempt.unanswered = true;
    ::close(out);
    if (!whole) {
        if (timedOut)
            result.failure = TookTooLong(budget.deadline);
        else if (gaveUp)
            result.failure = kDecoderGaveNothing;
        else
            result.failure = Failure(replied ? &reply : nullptr, text, status, budget);
    }
    return attempt;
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
    DecoderServer& server = ServerFor(program);
    Attempt attempt = DecodeOnce(server, fd, format, budget);
    if (attempt.unanswered) {
        // The server went away with the request; a new one gets it again.
        server.ForgetIfGone();
        attempt = DecodeOnce(server, fd, format, budget);
    }
    return attempt.decode;
}

}  // namespace marlo
