#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <thread>

#include "device/system_devices.h"

struct udev;
struct udev_monitor;

namespace marlo {

// "add" and "remove" are the changes the keyboard link follows; every other action is ignored.
std::optional<DeviceChange> DeviceChangeFromAction(std::string_view action);

// What the monitor thread's wait found: the stop signal, a device message to receive, or a socket
// that reports an error or hang-up with nothing to read (it would wake the thread forever).
enum class MonitorWake { Stop, Readable, Broken };

// Waits on both descriptors; EINTR is waited through.
MonitorWake WaitForMonitor(int stopFd, int monitorFd);

// Follows the arrival and removal of any hidraw node through a libudev monitor (events after
// udev has applied its rules, so a new node's access rights are already set).
//
// The callback runs on the monitor's own background thread: marshal it to the window's thread
// (wx: CallAfter) before touching the keyboard link.
//
//   UdevHidrawMonitor monitor;
//   monitor.Start([this](DeviceChange c) { CallAfter([this, c] { OnDeviceChange(c); }); });
//   ...                  // Stop() or destruction joins the thread
class UdevHidrawMonitor : public DeviceChangeMonitor {
public:
    UdevHidrawMonitor() = default;
    ~UdevHidrawMonitor() override;
    UdevHidrawMonitor(const UdevHidrawMonitor&) = delete;
    UdevHidrawMonitor& operator=(const UdevHidrawMonitor&) = delete;

    // False when udev is not reachable (no netlink socket, as in some containers) or when already
    // started; the program then simply gets no hotplug events.
    bool Start(Callback callback) override;
    void Stop() override;
    bool Running() const override { return thread_.joinable(); }

private:
    void Run(Callback callback);

    std::thread thread_;
    int stopFd_ = -1;
    ::udev* udev_ = nullptr;
    ::udev_monitor* monitor_ = nullptr;
};

}  // namespace marlo
