// Feeds arbitrary bytes to the HID report-descriptor parser, as a hostile or broken device could.
#include <cstddef>
#include <cstdint>
#include <span>

#include "device/report_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto length = marlo::FeatureReportByteLength(std::span<const uint8_t>(data, size));
    if (length && *length < 0)
        __builtin_trap();
    return 0;
}
