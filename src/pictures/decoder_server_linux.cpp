/*
 * Runs the picture decoder server loop. Each DecodeRequest received on the control socket, with
 * its two descriptors, forks a watching process; the watcher forks the decoding process and, once
 * that process has exited, writes a DecoderEnd carrying its wait status after the reply. The
 * decoding process moves the picture to fd 0 and the pipe to fd 1, sets its address-space and
 * processor-time limits and a wall-time alarm, then exits with the decode function's result. The
 * server closes its own copies of both descriptors after each request. SIGCHLD is ignored in the
 * server so that watchers need no reaping, and each watcher restores the default so it can wait
 * for its decoder.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pictures/decoder_reply.h"
#include "pictures/decoder_server.h"

namespace marlo {
namespace {

// Soft and hard limits are set to the same value, so the decoding process cannot raise the soft
// limit again afterwards.
bool Limit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    return ::setrlimit(resource, &limit) == 0;
}

// Keeps writing and retries on EINTR; a failed or zero-length write gives up silently, since the
// watcher has nowhere else to report.
void WriteAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
}

// The decoding process: the picture on fd 0, the pipe on fd 1, and its limits, before any loader
// sees a byte.
[[noreturn]] void Decode(const DecodeRequest& request, int picture, int reply,
                         PictureDecodeFunction decode) {
    // A failure to place either descriptor or to set either limit exits with status 1 before
    // decode runs, and the watcher reports that status in the DecoderEnd.
    if (::dup2(picture, 0) < 0 || ::dup2(reply, 1) < 0)
        ::_exit(1);
    ::close(picture);
    ::close(reply);
    if (!Limit(RLIMIT_AS, static_cast<rlim_t>(request.memoryBytes)) ||
        !Limit(RLIMIT_CPU, static_cast<rlim_t>(request.seconds)))
        ::_exit(1);
    // Wall time too: a loader may wait rather than compute.
    ::alarm(request.seconds);
    ::_exit(decode(static_cast<PictureFormat>(request.format)));
}

// The watching process: runs the decoding process and reports how it ended after its reply.
[[noreturn]] void Watch(const DecodeRequest& request, int picture, int reply,
                        PictureDecodeFunction decode) {
    ::signal(SIGCHLD, SIG_DFL);
    // If fork fails (negative result), no decoder runs, but the DecoderEnd is still written, with
    // waitStatus -1.
    const pid_t decoder = ::fork();
    if (decoder == 0)
        Decode(request, picture, reply, decode);
    ::close(picture);
    DecoderEnd end;
    end.waitStatus = -1;
    if (decoder > 0) {
        int status = 0;
        // Retries on EINTR; any other waitpid failure reports -1 as the status.
        while (::waitpid(decoder, &status, 0) < 0) {
            if (errno != EINTR) {
                status = -1;
                break;
            }
        }
        end.waitStatus = status;
    }
    // Written only after the decoder has exited, so it follows the whole reply on the pipe; the
    // watcher's copy of the write end closes at _exit.
    WriteAll(reply, &end, sizeof end);
    ::_exit(0);
}

}  // namespace

int ServeDecodeRequests(int control, PictureDecodeFunction decode) {
    // Watchers end on their own; nobody waits for them.
    ::signal(SIGCHLD, SIG_IGN);
    // A decoding process whose program has stopped reading (its deadline passed) ends at its
    // next write.
    ::signal(SIGPIPE, SIG_DFL);
    while (true) {
        DecodeRequest request;
        alignas(cmsghdr) char fdSpace[CMSG_SPACE(2 * sizeof(int))];
        iovec part{&request, sizeof request};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = fdSpace;
        message.msg_controllen = sizeof fdSpace;
        const ssize_t got = ::recvmsg(control, &message, MSG_CMSG_CLOEXEC);
        if (got < 0 && errno == EINTR)
            continue;
        // A closed control socket (0 bytes) ends the server with 0; any other receive error ends
        // it with 1.
        if (got <= 0)
            return got == 0 ? 0 : 1;
        int fds[2] = {-1, -1};
        size_t fdCount = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
                continue;
            // This is the number of descriptors in this control message; any beyond the first two
            // are closed at once so none stays open.
            const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (size_t i = 0; i < count; ++i) {
                int fd = -1;
                std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
                if (fdCount < 2)
                    fds[fdCount] = fd;
                else
                    ::close(fd);
                ++fdCount;
            }
        }
        // A short message, a descriptor count other than two, a wrong magic or a zero memory or
        // time budget drops the request without forking, so no watcher writes a DecoderEnd for it.
        const bool whole = got == static_cast<ssize_t>(sizeof request) && fdCount == 2 &&
                           request.magic == DecodeRequest::kMagic && request.memoryBytes > 0 &&
                           request.seconds > 0;
        // A failed fork also drops the request. The watcher closes the control socket so that only
        // the server reads requests from it.
        if (whole && ::fork() == 0) {
            ::close(control);
            Watch(request, fds[0], fds[1], decode);
        }
        // Runs in the server after every request, valid or not; the watcher has its own copies,
        // and slots still -1 are skipped.
        for (const int fd : fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }
}

}  // namespace marlo
