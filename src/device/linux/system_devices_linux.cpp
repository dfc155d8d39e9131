/*
 * Picks the Linux implementations behind the system-device factories: sysfs enumeration under /sys
 * and /dev, hidapi handles, and a udev hotplug monitor.
 */
#include "device/hidapi/hidapi_device.h"
#include "device/linux/sysfs_hid_bus.h"
#include "device/linux/udev_monitor.h"
#include "device/system_devices.h"

namespace marlo {

std::unique_ptr<HidBus> OpenSystemHidBus() {
    return std::make_unique<SysfsHidBus>();
}

std::unique_ptr<HidDevice> OpenSystemHidDevice(const std::string& path) {
    return OpenHidapiDevice(path);
}

std::unique_ptr<DeviceChangeMonitor> MakeDeviceChangeMonitor() {
    return std::make_unique<UdevHidrawMonitor>();
}

}  // namespace marlo
