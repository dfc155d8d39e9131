#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/hid_device.h"

namespace marlo {

// Vendor and product from a HID device's uevent text ("HID_ID=0003:00001018:00001008").
struct HidIds {
    uint16_t VendorId = 0;
    uint16_t ProductId = 0;
};
std::optional<HidIds> ParseHidId(const std::string& ueventText);
// The serial number from the same text ("HID_UNIQ=..."); empty when there is none.
std::string ParseHidSerial(const std::string& ueventText);

// Tries to open a device node for reading and writing and closes it again.
OpenAccess ProbeOpenAccess(const std::string& devicePath);

// The hidraw interfaces of this machine, read from sysfs and opened with hidapi.
//
//   SysfsHidBus bus;                                  // /sys and /dev
//   SysfsHidBus fake("tests/sysfs", "/tmp/dev", probe);   // a fake tree in tests
//
// Enumerate lists <sysfs>/class/hidraw/hidrawN in numeric order of N, with vendor and product from
// device/uevent and the feature report length from device/report_descriptor; the path is
// <dev>/hidrawN. Entries whose ids cannot be read are listed as unavailable with zero ids, so
// positions still count every interface.
class SysfsHidBus : public HidBus {
public:
    using AccessProbe = std::function<OpenAccess(const std::string& devicePath)>;

    explicit SysfsHidBus(std::string sysfsRoot = "/sys", std::string devRoot = "/dev",
                         AccessProbe probe = ProbeOpenAccess);

    std::vector<HidInterfaceInfo> Enumerate() override;
    std::unique_ptr<HidDevice> Open(const std::string& path) override;
    std::string SerialNumber(const std::string& path) override;

private:
    std::string sysfsRoot_;
    std::string devRoot_;
    AccessProbe probe_;
};

}  // namespace marlo
