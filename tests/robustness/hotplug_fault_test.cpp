#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "device/linux/udev_monitor.h"

namespace marlo {
namespace {

// Pipes stand in for the udev socket: each end can be made to report what a broken netlink
// socket reports, an error or a hang-up with nothing to read. Those must end the wait instead of
// waking the monitor thread over and over.
TEST(HotplugFaults, BrokenMonitorSocketEndsTheWait) {
    const int stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ASSERT_GE(stopFd, 0);
    struct Case {
        const char* name;
        bool readEnd;     // wait on the read end (else the write end)
        bool closePeer;   // close the other end first
        bool writeFirst;  // put a byte into the pipe first
        MonitorWake expected;
    };
    const Case cases[] = {
        {"hang-up: the writer is gone", true, true, false, MonitorWake::Broken},
        {"error: the reader is gone", false, true, false, MonitorWake::Broken},
        {"a message to read", true, false, true, MonitorWake::Readable},
        {"the last message before the hang-up is still read", true, true, true,
         MonitorWake::Readable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        if (c.writeFirst) {
            ASSERT_EQ(::write(fds[1], "x", 1), 1);
        }
        const int watched = c.readEnd ? fds[0] : fds[1];
        const int peer = c.readEnd ? fds[1] : fds[0];
        if (c.closePeer)
            ::close(peer);
        EXPECT_EQ(WaitForMonitor(stopFd, watched), c.expected);
        ::close(watched);
        if (!c.closePeer)
            ::close(peer);
    }

    // The stop signal wins over everything.
    const uint64_t one = 1;
    ASSERT_EQ(::write(stopFd, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    ::close(fds[1]);
    EXPECT_EQ(WaitForMonitor(stopFd, fds[0]), MonitorWake::Stop);
    ::close(fds[0]);
    ::close(stopFd);
}

}  // namespace
}  // namespace marlo
