#pragma once

#include <memory>
#include <string>

#include "device/hid_device.h"

namespace marlo {

// A hidraw node opened through hidapi (hid_open_path); feature reports go through
// hid_send_feature_report and hid_get_feature_report. Null when the node cannot be opened.
//
//   std::unique_ptr<HidDevice> device = OpenHidapiDevice("/dev/hidraw3");
std::unique_ptr<HidDevice> OpenHidapiDevice(const std::string& path);

}  // namespace marlo
