/*
 * Encodes a key table and keyboard settings into the keyboard's configuration reports, and decodes
 * the reports read back into a layout. Each key slot becomes a 32-byte entry with millimetre
 * edges, touch-unit words derived from them, and key value and beep bytes. Report 15 holds the
 * marker and touch values. Decoding reads back only the millimetre and value bytes, and
 * ApplyConfiguration writes them onto a freshly reset table.
 */
#include "device/config_report.h"

#include <algorithm>

#include "model/geometry.h"
#include "model/keycode_catalogue.h"

namespace marlo {
namespace {

// Values travel as their low 8 bits, whatever their range on the PC side.
uint8_t LowByte(int32_t value) {
    return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu);
}

// (a + b) modulo 256, in unsigned arithmetic so extreme values wrap instead of overflowing.
uint8_t LowByteOfSum(int32_t a, int32_t b) {
    // Example: X 250 and Width 10 give 260, stored as 4.
    return static_cast<uint8_t>((static_cast<uint32_t>(a) + static_cast<uint32_t>(b)) & 0xFFu);
}

void PutWord(uint8_t* at, uint16_t value) {
    // Low byte first.
    at[0] = static_cast<uint8_t>(value & 0xFFu);
    at[1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

uint16_t TouchUnitsX(uint8_t mm) {
    // Integer division truncates: 10 mm gives 30000 / 181 = 165; 255 stays within 16 bits at 4226.
    return static_cast<uint16_t>(mm * 3000 / 181);
}

uint16_t TouchUnitsY(uint8_t mm) {
    return static_cast<uint16_t>(mm * 1200 / 69);
}

std::array<uint8_t, kKeyEntryLength> EncodeKeyEntry(const KeyInfo& key) {
    // Value-initialised, so bytes 16 to 31 of the entry stay zero.
    std::array<uint8_t, kKeyEntryLength> entry{};
    const uint8_t left = LowByte(key.X);
    const uint8_t top = LowByte(key.Y);
    const uint8_t right = LowByteOfSum(key.X, key.Width);
    const uint8_t bottom = LowByteOfSum(key.Y, key.Height);
    entry[0] = left;
    entry[1] = top;
    entry[2] = right;
    entry[3] = bottom;
    // The touch words come from the already wrapped byte edges, so they always agree with bytes
    // 0-3.
    PutWord(&entry[4], TouchUnitsX(left));
    PutWord(&entry[6], TouchUnitsY(top));
    PutWord(&entry[8], TouchUnitsX(right));
    PutWord(&entry[10], TouchUnitsY(bottom));
    entry[12] = key.Modify;
    entry[13] = key.Keycode;
    entry[14] = LowByte(key.BeepPitch);
    entry[15] = LowByte(key.BeepDuration);
    return entry;
}

ConfigReport BuildConfigReport(int reportNumber, const KeyTable& table,
                               const KeyboardSettings& settings) {
    ConfigReport report{};
    report[0] = kConfigReportId;
    // 136 fits the one-byte length field.
    report[1] = static_cast<uint8_t>(kConfigReportLength);
    report[2] = LowByte(reportNumber);
    // Report 15 carries no key slots; only its first three entry bytes are set.
    if (reportNumber == kSettingsReportNumber) {
        report[kKeyEntryOffset] = kConfiguredMarker;
        report[kKeyEntryOffset + 1] = LowByte(settings.TouchDelay);
        report[kKeyEntryOffset + 2] = LowByte(settings.TouchSensitivity);
    } else if (reportNumber >= 0 && reportNumber < kSettingsReportNumber) {
        for (int i = 0; i < kSlotsPerReport; ++i) {
            const auto entry = EncodeKeyEntry(table[reportNumber * kSlotsPerReport + i]);
            std::copy(entry.begin(), entry.end(),
                      report.begin() +
                          static_cast<std::ptrdiff_t>(kKeyEntryOffset + kKeyEntryLength * i));
        }
    }
    return report;
}

CommandReport BuildCommandReport(uint8_t command, uint8_t reportNumber) {
    CommandReport report{};
    report[0] = kCommandReportId;
    report[1] = command;
    report[2] = reportNumber;
    return report;
}

DecodedConfiguration DecodeConfigReports(
    std::span<const ConfigReport, kConfigReportCount> reports) {
    DecodedConfiguration config;
    const ConfigReport& settings = reports[kSettingsReportNumber];
    config.MarkerPresent = settings[kKeyEntryOffset] == kConfiguredMarker;
    config.TouchDelay = settings[kKeyEntryOffset + 1];
    config.TouchSensitivity = settings[kKeyEntryOffset + 2];
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Slot 9 is in report 2, entry 1, at offset 40.
        const ConfigReport& report = reports[static_cast<size_t>(slot / kSlotsPerReport)];
        const uint8_t* entry =
            report.data() + kKeyEntryOffset + kKeyEntryLength * (slot % kSlotsPerReport);
        DecodedSlot& out = config.Slots[static_cast<size_t>(slot)];
        out.Left = entry[0];
        out.Top = entry[1];
        out.Right = entry[2];
        out.Bottom = entry[3];
        out.Modify = entry[12];
        out.Keycode = entry[13];
        out.BeepPitch = entry[14];
        out.BeepDuration = entry[15];
    }
    return config;
}

void ApplyConfiguration(const DecodedConfiguration& config, KeyTable& table,
                        KeyboardSettings& settings, const Scale& scale) {
    // Resetting first leaves legends, and anything else the reports do not carry, at their
    // defaults.
    ResetKeyTable(table, scale);
    table.Selection.Clear();
    settings.TouchDelay = config.TouchDelay;
    settings.TouchSensitivity = config.TouchSensitivity;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const DecodedSlot& in = config.Slots[static_cast<size_t>(slot)];
        KeyInfo& key = table[slot];
        // A right edge not beyond the left (or bottom not below the top) gives an empty
        // rectangle, so the slot reads back free.
        SetKeyRect(key, scale, in.Left, in.Top, in.Right - in.Left, in.Bottom - in.Top);
        // A nonzero modifier names the combination; otherwise the key takes the catalogue name of
        // the keycode alone.
        key.KeycodeName =
            in.Modify != 0 ? CombinationText(in.Modify, in.Keycode) : CatalogueName(in.Keycode);
        key.Modify = in.Modify;
        key.Keycode = in.Keycode;
        key.BeepPitch = in.BeepPitch;
        key.BeepDuration = in.BeepDuration;
    }
}

}  // namespace marlo
