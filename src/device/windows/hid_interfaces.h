#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/hid_device.h"

namespace marlo {

// The HID interfaces Windows lists, through hidapi. Enumerate gives them in the order of their
// device paths, each with the feature report length the HID parser reports for it and whether it
// could be opened for reading and writing (Windows keeps keyboards and mice it uses itself).
class WindowsHidBus : public HidBus {
public:
    std::vector<HidInterfaceInfo> Enumerate() override;
    std::unique_ptr<HidDevice> Open(const std::string& path) override;
    std::string SerialNumber(const std::string& path) override;
};

// The device paths of the present HID interfaces, sorted.
std::vector<std::string> HidInterfacePaths();

}  // namespace marlo
