#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace marlo {

// The feature report length a HID report descriptor declares, counted as the platform's
// capability call does: the largest feature report's data in whole bytes plus one byte for the
// report ID (counted also when the device uses no report IDs); 0 when there is no feature report.
// Empty when the descriptor is malformed (an item running past the end, Pop without Push).
//
//   std::optional<int32_t> length = FeatureReportByteLength(descriptorBytes);
std::optional<int32_t> FeatureReportByteLength(std::span<const uint8_t> descriptor);

}  // namespace marlo
