#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/design_units.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

// The keyboard's configuration travels in 16 feature reports of 136 bytes (ID 0xBF): reports 0 to
// 14 carry four key slots each, report 15 the keyboard-wide values. Short command reports (ID 0xBE)
// ask for a report or end a write.
//
//   ConfigReport r = BuildConfigReport(n, table, settings);          // n = 0..15
//   CommandReport c = BuildCommandReport(kCommandReadRequest, n);
//   DecodedConfiguration d = DecodeConfigReports(answers);
//   if (d.MarkerPresent) ApplyConfiguration(d, table, settings, scale);

inline constexpr int kConfigReportCount = 16;
inline constexpr size_t kConfigReportLength = 136;
inline constexpr size_t kCommandReportLength = 8;
inline constexpr uint8_t kConfigReportId = 0xBF;
inline constexpr uint8_t kCommandReportId = 0xBE;
inline constexpr uint8_t kCommandReadRequest = 0x01;
inline constexpr uint8_t kCommandWriteComplete = 0x02;
inline constexpr uint8_t kConfiguredMarker = 0xA8;
inline constexpr int kSettingsReportNumber = 15;
inline constexpr int kSlotsPerReport = 4;
inline constexpr size_t kKeyEntryOffset = 8;
inline constexpr size_t kKeyEntryLength = 32;

using ConfigReport = std::array<uint8_t, kConfigReportLength>;
using CommandReport = std::array<uint8_t, kCommandReportLength>;
using ConfigReports = std::array<ConfigReport, kConfigReportCount>;

// Touch units of a millimetre edge already reduced to 8 bits.
uint16_t TouchUnitsX(uint8_t mm);
uint16_t TouchUnitsY(uint8_t mm);

// The 32-byte block of one key slot.
std::array<uint8_t, kKeyEntryLength> EncodeKeyEntry(const KeyInfo& key);

// Report n (0..15); any other n gives a report with only its header.
ConfigReport BuildConfigReport(int reportNumber, const KeyTable& table,
                               const KeyboardSettings& settings);

CommandReport BuildCommandReport(uint8_t command, uint8_t reportNumber);

// One slot as the keyboard stores it: millimetre edges and the key value and beep bytes.
struct DecodedSlot {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    uint8_t Modify = 0;
    uint8_t Keycode = 0;
    uint8_t BeepPitch = 0;
    uint8_t BeepDuration = 0;

    bool operator==(const DecodedSlot&) const = default;
};

struct DecodedConfiguration {
    bool MarkerPresent = false;
    int32_t TouchDelay = 0;
    int32_t TouchSensitivity = 0;
    std::array<DecodedSlot, kSlotCount> Slots{};

    bool operator==(const DecodedConfiguration&) const = default;
};

// Reads only what the keyboard's answers define: the marker and touch values of report 15 and
// bytes 0-3 and 12-15 of each key entry. Headers and touch-unit words are ignored.
DecodedConfiguration DecodeConfigReports(std::span<const ConfigReport, kConfigReportCount> reports);

// Replaces the layout with a decoded configuration: resets every slot (legends back to defaults),
// clears the selection, sets the touch values and each slot's rectangle, key value and beep.
// BackgroundImage, BackgroundColor and ShowGrid are kept.
void ApplyConfiguration(const DecodedConfiguration& config, KeyTable& table,
                        KeyboardSettings& settings, const Scale& scale);

}  // namespace marlo
