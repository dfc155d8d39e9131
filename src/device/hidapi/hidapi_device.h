#pragma once

#include <memory>
#include <string>

#include "device/hid_device.h"

namespace marlo {

// An interface opened by its system path through hidapi (hid_open_path: a hidraw node on Linux,
// a device interface path on Windows); feature reports go through hid_send_feature_report and
// hid_get_feature_report. Null when the interface cannot be opened.
//
//   std::unique_ptr<HidDevice> device = OpenHidapiDevice("/dev/hidraw3");
std::unique_ptr<HidDevice> OpenHidapiDevice(const std::string& path);

// hid_init, once for the process; false when hidapi cannot start. Any other hidapi call (an
// enumeration) comes after it.
bool InitialiseHidapi();

}  // namespace marlo
