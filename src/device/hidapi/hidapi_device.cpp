/*
 * Adapts hidapi to the HidDevice interface: each opened path becomes an object that owns its
 * hid_device and closes it on destruction, and hidapi is initialised once per process before any
 * open.
 */
#include "device/hidapi/hidapi_device.h"

#include <hidapi.h>

#include <mutex>

namespace marlo {
namespace {

class HidapiDevice : public HidDevice {
public:
    explicit HidapiDevice(hid_device* device) : device_(device) {}
    ~HidapiDevice() override { hid_close(device_); }
    // Copying is deleted so each handle is closed exactly once.
    HidapiDevice(const HidapiDevice&) = delete;
    HidapiDevice& operator=(const HidapiDevice&) = delete;

    bool SetFeature(std::span<const uint8_t> report) override {
        if (report.empty())
            return false;
        // hidapi returns -1 on failure, so any non-negative count is success.
        return hid_send_feature_report(device_, report.data(), report.size()) >= 0;
    }

    bool GetFeature(std::span<uint8_t> report) override {
        if (report.empty())
            return false;
        // The answer counts the report ID byte; anything less is no answer.
        return hid_get_feature_report(device_, report.data(), report.size()) > 0;
    }

private:
    hid_device* device_;
};

}  // namespace

bool InitialiseHidapi() {
    static std::once_flag once;
    static bool ok = false;
    // A failed hid_init is remembered and not retried.
    std::call_once(once, [] { ok = hid_init() == 0; });
    return ok;
}

std::unique_ptr<HidDevice> OpenHidapiDevice(const std::string& path) {
    if (!InitialiseHidapi())
        return nullptr;
    hid_device* device = hid_open_path(path.c_str());
    if (device == nullptr)
        return nullptr;
    return std::make_unique<HidapiDevice>(device);
}

}  // namespace marlo
