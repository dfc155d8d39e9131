#include <chrono>

#include "device/hidapi/hidapi_device.h"
#include "device/system_devices.h"
#include "device/windows/hid_interfaces.h"
#include "device/windows/polling_monitor.h"

namespace marlo {

std::unique_ptr<HidBus> OpenSystemHidBus() {
    return std::make_unique<WindowsHidBus>();
}

std::unique_ptr<HidDevice> OpenSystemHidDevice(const std::string& path) {
    return OpenHidapiDevice(path);
}

// Listing the interfaces takes a few milliseconds; once a second finds a keyboard as soon as a
// user looks for it.
std::unique_ptr<DeviceChangeMonitor> MakeDeviceChangeMonitor() {
    return std::make_unique<PollingMonitor>(HidInterfacePaths, std::chrono::seconds(1));
}

}  // namespace marlo
