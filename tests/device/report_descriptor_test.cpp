/*
 * Tests FeatureReportByteLength on real and hand-built descriptors. Each expected value counts one
 * report ID byte on top of the data bytes, even for a descriptor with no report IDs. Descriptors
 * without feature reports give 0, and malformed or oversized ones give std::nullopt instead of a
 * length.
 */
#include "device/report_descriptor.h"

#include <gtest/gtest.h>

#include <vector>

#include "descriptors.h"

namespace marlo {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(ReportDescriptor, RealDescriptors) {
    struct Case {
        const char* name;
        Bytes descriptor;
        int32_t length;
    };
    // In the keyboard case, 136 is the larger feature report of 135 bytes plus its ID byte; the
    // 7-byte report does not add to it.
    const Case cases[] = {
        {"this keyboard (0xBF: 135 bytes, 0xBE: 7)", testing::KeyboardDescriptor(), 136},
        {"boot keyboard, no feature report", testing::BootKeyboardDescriptor(), 0},
        {"mouse, no feature report", testing::MouseDescriptor(), 0},
        {"push/pop with three report IDs", testing::PushPopDescriptor(), 21},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FeatureReportByteLength(c.descriptor), c.length);
    }
}

TEST(ReportDescriptor, CountingRules) {
    struct Case {
        const char* name;
        Bytes descriptor;
        int32_t length;
    };
    // "no report IDs, 8 x 135" gives 8 × 135 = 1080 bits = 135 bytes, plus the ID byte = 136.
    const Case cases[] = {
        // Without report IDs the ID byte is still counted.
        {"no report IDs, 8 x 135", {0x75, 0x08, 0x95, 0x87, 0xB1, 0x02}, 136},
        {"bits round up to a byte", {0x75, 0x01, 0x95, 0x03, 0xB1, 0x02}, 2},
        {"items of one report add up",
         {0x85, 0x05, 0x75, 0x08, 0x95, 0x02, 0xB1, 0x02, 0x75, 0x04, 0x95, 0x03, 0xB1, 0x02},
         5},
        {"input and output reports do not count",
         {0x75, 0x08, 0x95, 0x40, 0x81, 0x02, 0x91, 0x02, 0x95, 0x02, 0xB1, 0x02},
         3},
        {"four-byte item data", {0x75, 0x08, 0x97, 0x10, 0x00, 0x00, 0x00, 0xB1, 0x02}, 17},
        {"long item skipped",
         {0xFE, 0x02, 0x10, 0xB1, 0xB1, 0x75, 0x08, 0x95, 0x01, 0xB1, 0x02},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FeatureReportByteLength(c.descriptor), c.length);
    }
}

TEST(ReportDescriptor, MalformedDescriptorsAreRejected) {
    // Each descriptor here is malformed in exactly one way, as its comment says, so a std::nullopt
    // result shows that this one check works.
    const Bytes cases[] = {
        {0x75, 0x08, 0x26, 0xFF},        // item data runs past the end
        {0x75, 0x08, 0x97, 0x10, 0x00},  // four-byte item cut short
        {0xFE, 0x05, 0x10, 0x00},        // long item cut short
        {0xFE},                          // long item without its size
        {0xB4},                          // Pop without Push
        // A feature report far beyond 16-bit lengths.
        {0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0xB1, 0x02},
    };
    for (const Bytes& descriptor : cases)
        EXPECT_EQ(FeatureReportByteLength(descriptor), std::nullopt);
}

}  // namespace
}  // namespace marlo
