/*
 * Lists the hidraw interfaces by reading sysfs. Enumerate scans <sysfs>/class/hidraw for hidrawN
 * entries and sorts them by N. For each entry it reads the ids from device/uevent and the feature
 * length from device/report_descriptor, and asks the injected probe whether the <dev> node opens.
 * SerialNumber rereads the same uevent for HID_UNIQ, and Open passes the path to hidapi. Both
 * roots and the probe come from the constructor, so tests can point at a fake tree.
 */
#include "device/linux/sysfs_hid_bus.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "device/hidapi/hidapi_device.h"
#include "device/report_descriptor.h"

namespace marlo {
namespace {

constexpr std::string_view kHidrawPrefix = "hidraw";

// Base 16 with no prefix or sign, and the whole text must be consumed: "00001018" gives 0x1018,
// "10x" gives empty, and anything above 32 bits is out of range and gives empty.
std::optional<uint32_t> ParseHex(std::string_view text) {
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value, 16);
    if (error != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

// The number of a "hidrawN" entry, or empty for any other name.
std::optional<uint32_t> HidrawNumber(std::string_view name) {
    // "hidraw12" gives 12. "hidraw" gives empty because it has no digits, and "hidraw3a" gives
    // empty because parsing stops before 'a'.
    if (!name.starts_with(kHidrawPrefix) || name.size() == kHidrawPrefix.size())
        return std::nullopt;
    uint32_t number = 0;
    const std::string_view digits = name.substr(kHidrawPrefix.size());
    const char* end = digits.data() + digits.size();
    const auto [ptr, error] = std::from_chars(digits.data(), end, number);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return number;
}

// Only a failure to open or a hard read error gives empty; an empty readable file gives an empty
// string. Reaching the end sets failbit, which is why only bad() is checked.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// An unreadable descriptor and a malformed one both give 0, the same value as a descriptor without
// feature reports.
int32_t DescriptorFeatureLength(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadFile(path);
    if (!bytes)
        return 0;
    const std::span<const uint8_t> descriptor(reinterpret_cast<const uint8_t*>(bytes->data()),
                                              bytes->size());
    return FeatureReportByteLength(descriptor).value_or(0);
}

}  // namespace

// Only the first HID_ID line decides; if it is malformed the result is empty without looking
// further. For "HID_ID=0003:00001018:00001008", first is 4 and second is 13, giving vendor 0x1018
// and product 0x1008. The bus field must parse but is discarded.
std::optional<HidIds> ParseHidId(const std::string& ueventText) {
    std::istringstream lines(ueventText);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.starts_with("HID_ID="))
            continue;
        // HID_ID=<bus>:<vendor>:<product>, each in hex.
        const std::string_view value = std::string_view(line).substr(7);
        const size_t first = value.find(':');
        // Without a first colon, second stays npos, so the single check below covers both missing
        // colons.
        const size_t second = first == std::string_view::npos ? first : value.find(':', first + 1);
        if (second == std::string_view::npos)
            return std::nullopt;
        const auto vendor = ParseHex(value.substr(first + 1, second - first - 1));
        const auto product = ParseHex(value.substr(second + 1));
        // Ids above 0xFFFF are rejected before they are narrowed to 16 bits.
        if (!ParseHex(value.substr(0, first)) || !vendor || !product || *vendor > 0xFFFF ||
            *product > 0xFFFF)
            return std::nullopt;
        return HidIds{static_cast<uint16_t>(*vendor), static_cast<uint16_t>(*product)};
    }
    return std::nullopt;
}

// The first HID_UNIQ line is returned verbatim after the prefix, possibly empty; getline has
// already removed the newline.
std::string ParseHidSerial(const std::string& ueventText) {
    std::istringstream lines(ueventText);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("HID_UNIQ="))
            return line.substr(9);
    }
    return {};
}

OpenAccess ProbeOpenAccess(const std::string& devicePath) {
    // O_NONBLOCK keeps the probe from waiting on the node; it is only opened and closed again.
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return OpenAccess::Openable;
    }
    // Only EACCES and EPERM count as Denied; any other errno, such as a missing node, is
    // Unavailable.
    return errno == EACCES || errno == EPERM ? OpenAccess::Denied : OpenAccess::Unavailable;
}

SysfsHidBus::SysfsHidBus(std::string sysfsRoot, std::string devRoot, AccessProbe probe)
    : sysfsRoot_(std::move(sysfsRoot)), devRoot_(std::move(devRoot)), probe_(std::move(probe)) {}

std::vector<HidInterfaceInfo> SysfsHidBus::Enumerate() {
    namespace fs = std::filesystem;
    const fs::path classDir = fs::path(sysfsRoot_) / "class" / "hidraw";

    std::vector<std::pair<uint32_t, std::string>> nodes;
    std::error_code error;
    // Errors are reported through the error_code, so a missing class directory or a failed read
    // ends the scan with whatever was collected, without throwing.
    for (fs::directory_iterator it(classDir, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (const std::optional<uint32_t> number = HidrawNumber(name))
            nodes.emplace_back(*number, name);
    }
    // Directory order is arbitrary; number order keeps positions stable between checks.
    std::sort(nodes.begin(), nodes.end());

    std::vector<HidInterfaceInfo> interfaces;
    interfaces.reserve(nodes.size());
    for (const auto& [number, name] : nodes) {
        const fs::path deviceDir = classDir / name / "device";
        HidInterfaceInfo info;
        info.Path = (fs::path(devRoot_) / name).string();
        const std::optional<std::string> uevent = ReadFile(deviceDir / "uevent");
        // When uevent cannot be read or parsed, the entry keeps HidInterfaceInfo's defaults but is
        // still pushed, so later positions do not shift.
        const std::optional<HidIds> ids = uevent ? ParseHidId(*uevent) : std::nullopt;
        if (ids) {
            info.VendorId = ids->VendorId;
            info.ProductId = ids->ProductId;
            info.FeatureReportByteLength = DescriptorFeatureLength(deviceDir / "report_descriptor");
            // A bus built with an empty probe marks every interface Unavailable.
            info.Access = probe_ ? probe_(info.Path) : OpenAccess::Unavailable;
        }
        interfaces.push_back(std::move(info));
    }
    return interfaces;
}

std::unique_ptr<HidDevice> SysfsHidBus::Open(const std::string& path) {
    return OpenHidapiDevice(path);
}

std::string SysfsHidBus::SerialNumber(const std::string& path) {
    // Only the file name of path is used, so "/anything/hidraw3" reads hidraw3's uevent. Names
    // that are not hidrawN give an empty serial before any path is built from them.
    const std::string name = std::filesystem::path(path).filename().string();
    if (!HidrawNumber(name))
        return {};
    const std::optional<std::string> uevent = ReadFile(std::filesystem::path(sysfsRoot_) / "class" /
                                                       "hidraw" / name / "device" / "uevent");
    return uevent ? ParseHidSerial(*uevent) : std::string();
}

}  // namespace marlo
