#pragma once

#include <functional>
#include <memory>
#include <string>

#include "device/hid_device.h"

namespace marlo {

// The machine's own HID interfaces, through this system's backend: hidraw and udev on Linux
// (device/linux), hid.dll and SetupAPI on Windows (device/windows). The program links one of
// them; everything above sees only these calls.

// Every HID interface of the machine.
std::unique_ptr<HidBus> OpenSystemHidBus();

// One interface opened by the path the bus lists (or the user names with `--device`); null when it
// cannot be opened.
std::unique_ptr<HidDevice> OpenSystemHidDevice(const std::string& path);

enum class DeviceChange { Arrival, Removal };

// Follows HID interfaces arriving and leaving. The callback runs on the monitor's own background
// thread: marshal it to the window's thread (wx: CallAfter) before touching the keyboard link.
//
//   std::unique_ptr<DeviceChangeMonitor> monitor = MakeDeviceChangeMonitor();
//   monitor->Start([this](DeviceChange c) { CallAfter([this, c] { OnDeviceChange(c); }); });
//   ...                  // Stop() or destruction ends the background thread
class DeviceChangeMonitor {
public:
    using Callback = std::function<void(DeviceChange)>;
    virtual ~DeviceChangeMonitor() = default;

    // False when the system cannot tell (or the monitor already runs); the program then simply
    // gets no hotplug events.
    virtual bool Start(Callback callback) = 0;
    virtual void Stop() = 0;
    virtual bool Running() const = 0;
};

std::unique_ptr<DeviceChangeMonitor> MakeDeviceChangeMonitor();

}  // namespace marlo
