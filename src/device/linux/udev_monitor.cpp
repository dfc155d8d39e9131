/*
 * Follows hidraw hotplug on a background thread. Start creates a udev context, a netlink monitor
 * filtered to the hidraw subsystem, and an eventfd used only to wake the thread. Run polls the
 * eventfd and the monitor, receives each device message and passes add and remove to the callback.
 * Stop signals the eventfd, joins the thread and releases everything. Stop is also the cleanup
 * path for a failed Start and for the destructor.
 */
#include "device/linux/udev_monitor.h"

#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "model/user_text.h"

namespace marlo {

std::optional<DeviceChange> DeviceChangeFromAction(std::string_view action) {
    if (action == "add")
        return DeviceChange::Arrival;
    if (action == "remove")
        return DeviceChange::Removal;
    return std::nullopt;
}

MonitorWake WaitForMonitor(int stopFd, int monitorFd) {
    for (;;) {
        pollfd fds[2] = {{stopFd, POLLIN, 0}, {monitorFd, POLLIN, 0}};
        // A timeout of -1 waits without limit; a signal interrupting poll just restarts the wait.
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return MonitorWake::Broken;
        }
        // The stop signal is checked first, so it wins even while a device message is pending.
        if (fds[0].revents != 0)
            return MonitorWake::Stop;
        // Pending data is read before error bits are looked at, so a message is not lost when the
        // socket also reports an error.
        if ((fds[1].revents & POLLIN) != 0)
            return MonitorWake::Readable;
        if ((fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
            return MonitorWake::Broken;
    }
}

UdevHidrawMonitor::~UdevHidrawMonitor() {
    Stop();
}

bool UdevHidrawMonitor::Start(Callback callback) {
    // A second Start while running, or an empty callback, returns false and leaves the running
    // monitor untouched.
    if (thread_.joinable() || !callback)
        return false;
    udev_ = udev_new();
    if (udev_ != nullptr)
        monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    const bool ready =
        monitor_ != nullptr &&
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) >= 0 &&
        udev_monitor_enable_receiving(monitor_) >= 0;
    if (ready)
        stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (!ready || stopFd_ < 0) {
        // No thread exists yet, so Stop only frees whatever part was created.
        Stop();
        return false;
    }
    // The thread uses this object's monitor and eventfd, which is why Stop joins it before freeing
    // them.
    thread_ = std::thread([this, cb = std::move(callback)] { Run(cb); });
    return true;
}

void UdevHidrawMonitor::Run(Callback callback) {
    const int monitorFd = udev_monitor_get_fd(monitor_);
    bool brokenBefore = false;
    for (;;) {
        const MonitorWake wake = WaitForMonitor(stopFd_, monitorFd);
        if (wake == MonitorWake::Stop)
            return;
        if (wake == MonitorWake::Broken && brokenBefore) {
            // Polling again would return at once, forever: stop following hotplug instead.
            std::fprintf(stderr, "%s\n",
                         Tr("hotplug: the udev monitor failed; keyboard arrival and removal are "
                            "no longer followed")
                             .c_str());
            return;
        }
        // A receive also clears a passing socket error (a queue overrun); only an error that
        // comes straight back ends the thread.
        brokenBefore = wake == MonitorWake::Broken;
        udev_device* device = udev_monitor_receive_device(monitor_);
        // A failed receive is not an event; the loop simply waits again.
        if (device == nullptr)
            continue;
        const char* action = udev_device_get_action(device);
        const std::optional<DeviceChange> change =
            action != nullptr ? DeviceChangeFromAction(action) : std::nullopt;
        // The change is taken from the action before unref, so the action string is not used after
        // the device is released.
        udev_device_unref(device);
        if (change)
            callback(*change);
    }
}

void UdevHidrawMonitor::Stop() {
    if (thread_.joinable()) {
        const uint64_t one = 1;
        // Adding 1 to the eventfd counter makes it readable, and that wakes the wait in Run with
        // Stop.
        [[maybe_unused]] const ssize_t written = write(stopFd_, &one, sizeof one);
        thread_.join();
    }
    // Resources are released only after the join, because Run reads the eventfd and the monitor
    // until it returns.
    if (stopFd_ >= 0) {
        close(stopFd_);
        stopFd_ = -1;
    }
    if (monitor_ != nullptr) {
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }
    if (udev_ != nullptr) {
        udev_unref(udev_);
        udev_ = nullptr;
    }
}

}  // namespace marlo
