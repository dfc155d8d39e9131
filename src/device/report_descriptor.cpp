#include "device/report_descriptor.h"

#include <algorithm>
#include <map>
#include <vector>

namespace marlo {
namespace {

enum ItemType : uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };

constexpr uint8_t kMainFeature = 0xB;
constexpr uint8_t kGlobalReportSize = 0x7;
constexpr uint8_t kGlobalReportId = 0x8;
constexpr uint8_t kGlobalReportCount = 0x9;
constexpr uint8_t kGlobalPush = 0xA;
constexpr uint8_t kGlobalPop = 0xB;
constexpr uint8_t kLongItemPrefix = 0xFE;

// Feature report lengths are 16-bit on the platforms we mirror; anything longer is corrupt.
constexpr uint64_t kMaxReportBits = 0xFFFFull * 8;

// The part of the global state the report lengths depend on.
struct GlobalState {
    uint32_t ReportSize = 0;
    uint32_t ReportCount = 0;
    uint8_t ReportId = 0;
};

uint32_t ItemValue(std::span<const uint8_t> data) {
    uint32_t value = 0;
    for (size_t i = 0; i < data.size(); ++i)
        value |= static_cast<uint32_t>(data[i]) << (8 * i);
    return value;
}

}  // namespace

std::optional<int32_t> FeatureReportByteLength(std::span<const uint8_t> descriptor) {
    GlobalState state;
    std::vector<GlobalState> stack;
    std::map<uint8_t, uint64_t> featureBits;  // by report ID; 0 when the device uses none

    size_t at = 0;
    while (at < descriptor.size()) {
        const uint8_t prefix = descriptor[at];
        if (prefix == kLongItemPrefix) {
            // Long items carry no report layout; skip prefix, size, tag and data.
            if (descriptor.size() - at < 3)
                return std::nullopt;
            const size_t skip = 3 + static_cast<size_t>(descriptor[at + 1]);
            if (descriptor.size() - at < skip)
                return std::nullopt;
            at += skip;
            continue;
        }
        const size_t sizeCode = prefix & 0x3u;
        const size_t dataSize = sizeCode == 3 ? 4 : sizeCode;
        if (descriptor.size() - at - 1 < dataSize)
            return std::nullopt;
        const uint32_t value = ItemValue(descriptor.subspan(at + 1, dataSize));
        const uint8_t type = (prefix >> 2) & 0x3u;
        const uint8_t tag = (prefix >> 4) & 0xFu;
        at += 1 + dataSize;

        if (type == kMain && tag == kMainFeature) {
            uint64_t& bits = featureBits[state.ReportId];
            bits += static_cast<uint64_t>(state.ReportSize) * state.ReportCount;
            if (bits > kMaxReportBits)
                return std::nullopt;
        } else if (type == kGlobal) {
            switch (tag) {
                case kGlobalReportSize:
                    state.ReportSize = value;
                    break;
                case kGlobalReportCount:
                    state.ReportCount = value;
                    break;
                case kGlobalReportId:
                    state.ReportId = static_cast<uint8_t>(value);
                    break;
                case kGlobalPush:
                    stack.push_back(state);
                    break;
                case kGlobalPop:
                    if (stack.empty())
                        return std::nullopt;
                    state = stack.back();
                    stack.pop_back();
                    break;
                default:
                    break;
            }
        }
    }

    if (featureBits.empty())
        return 0;
    uint64_t longestBits = 0;
    for (const auto& [id, bits] : featureBits)
        longestBits = std::max(longestBits, bits);
    // Whole bytes of data plus the report ID byte, which is counted even without report IDs.
    return static_cast<int32_t>((longestBits + 7) / 8 + 1);
}

}  // namespace marlo
