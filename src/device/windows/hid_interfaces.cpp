#include "device/windows/hid_interfaces.h"

// windows.h and hidusage.h before the HID parser's headers, which use their types.
#include <windows.h>

#include <hidusage.h>

// MinGW's HID parser headers declare C functions without extern "C".
extern "C" {
#include <hidpi.h>
#include <hidsdi.h>
}

#include <hidapi.h>

#include <algorithm>

#include "device/hidapi/hidapi_device.h"
#include "files/windows_text.h"

namespace marlo {
namespace {

// The interface's largest feature report, report ID byte included; 0 when it cannot be asked.
// Asking needs no access rights, so an interface Windows keeps for itself still answers.
int32_t FeatureReportLength(const std::string& path) {
    const HANDLE handle =
        CreateFileW(Utf8ToWide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    int32_t length = 0;
    PHIDP_PREPARSED_DATA data = nullptr;
    if (HidD_GetPreparsedData(handle, &data)) {
        HIDP_CAPS caps{};
        if (HidP_GetCaps(data, &caps) == HIDP_STATUS_SUCCESS)
            length = caps.FeatureReportByteLength;
        HidD_FreePreparsedData(data);
    }
    CloseHandle(handle);
    return length;
}

OpenAccess ProbeOpenAccess(const std::string& path) {
    const HANDLE handle =
        CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return OpenAccess::Openable;
    }
    return GetLastError() == ERROR_ACCESS_DENIED ? OpenAccess::Denied : OpenAccess::Unavailable;
}

struct Listed {
    std::string Path;
    uint16_t VendorId = 0;
    uint16_t ProductId = 0;
    std::string Serial;
};

std::vector<Listed> ListInterfaces() {
    std::vector<Listed> listed;
    if (!InitialiseHidapi())
        return listed;
    hid_device_info* all = hid_enumerate(0, 0);
    for (const hid_device_info* info = all; info != nullptr; info = info->next) {
        if (info->path != nullptr)
            listed.push_back(
                {info->path, info->vendor_id, info->product_id,
                 info->serial_number != nullptr ? WideToUtf8(info->serial_number) : std::string()});
    }
    hid_free_enumeration(all);
    // The system's order may change between two calls; the paths' order does not.
    std::sort(listed.begin(), listed.end(),
              [](const Listed& a, const Listed& b) { return a.Path < b.Path; });
    return listed;
}

}  // namespace

std::vector<HidInterfaceInfo> WindowsHidBus::Enumerate() {
    std::vector<HidInterfaceInfo> interfaces;
    for (const Listed& listed : ListInterfaces()) {
        HidInterfaceInfo info;
        info.Path = listed.Path;
        info.VendorId = listed.VendorId;
        info.ProductId = listed.ProductId;
        info.FeatureReportByteLength = FeatureReportLength(listed.Path);
        info.Access = ProbeOpenAccess(listed.Path);
        interfaces.push_back(std::move(info));
    }
    return interfaces;
}

std::unique_ptr<HidDevice> WindowsHidBus::Open(const std::string& path) {
    return OpenHidapiDevice(path);
}

std::string WindowsHidBus::SerialNumber(const std::string& path) {
    for (const Listed& listed : ListInterfaces()) {
        if (listed.Path == path)
            return listed.Serial;
    }
    return {};
}

std::vector<std::string> HidInterfacePaths() {
    std::vector<std::string> paths;
    for (Listed& listed : ListInterfaces())
        paths.push_back(std::move(listed.Path));
    return paths;
}

}  // namespace marlo
