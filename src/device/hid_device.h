#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace marlo {

// One open HID interface. Both calls are synchronous; the report ID is the first byte of every
// buffer.
//
//   std::unique_ptr<HidDevice> device = bus.Open(path);
//   device->SetFeature(report);          // sends report.size() bytes
//   device->GetFeature(answer);          // answer[0] names the report; filled on success
//
// Closing is destruction.
class HidDevice {
public:
    virtual ~HidDevice() = default;

    virtual bool SetFeature(std::span<const uint8_t> report) = 0;
    // On success the device's report replaces the buffer's bytes (a shorter answer leaves the
    // rest as it was).
    virtual bool GetFeature(std::span<uint8_t> report) = 0;
};

// Whether an enumerated interface could be opened for reading and writing when it was listed.
enum class OpenAccess {
    Openable,
    Denied,       // the node exists but this user may not open it (no udev rule)
    Unavailable,  // any other failure: held exclusively, gone, not a hidraw node
};

struct HidInterfaceInfo {
    std::string Path;
    uint16_t VendorId = 0;
    uint16_t ProductId = 0;
    // The largest feature report in bytes, report ID byte included; 0 when there is none.
    int32_t FeatureReportByteLength = 0;
    OpenAccess Access = OpenAccess::Unavailable;

    bool operator==(const HidInterfaceInfo&) const = default;
};

// The HID interfaces present on the machine.
//
//   for (const HidInterfaceInfo& info : bus.Enumerate()) ...
//   std::unique_ptr<HidDevice> device = bus.Open(info.Path);   // null on failure
//
// Enumerate lists the present interfaces in a stable order (the same machine state gives the same
// order), so a position means the same interface across two calls while nothing is plugged.
class HidBus {
public:
    virtual ~HidBus() = default;

    virtual std::vector<HidInterfaceInfo> Enumerate() = 0;
    virtual std::unique_ptr<HidDevice> Open(const std::string& path) = 0;
    // The serial number the interface at path reports; empty when it has none.
    virtual std::string SerialNumber(const std::string& /*path*/) { return {}; }
};

}  // namespace marlo
