/*
 * Compares two sets of configuration reports on the bytes the keyboard keeps: the first 16 bytes
 * of each key entry and three settings bytes of report 15. StoredReports builds the expected set
 * from a layout. DifferingStoredValues names what differs for a short log message, and
 * StoredValueDifferences spells out each differing field as old and new values. StoredByteCounts
 * answers the same question for a single byte.
 */
#include "device/configuration_diff.h"

#include <cstdio>

namespace marlo {
namespace {

// Bytes 0-15 of each 32-byte entry: edges, touch-unit words, key value and beep.
constexpr size_t kStoredEntryBytes = 16;

const uint8_t* Entry(const ConfigReports& reports, int slot) {
    return reports[static_cast<size_t>(slot / kSlotsPerReport)].data() + kKeyEntryOffset +
           kKeyEntryLength * static_cast<size_t>(slot % kSlotsPerReport);
}

std::string KeyName(int slot) {
    return "Key" + std::to_string(slot + 1);
}

int Word(const uint8_t* at) {
    // Little-endian, as the encoder writes it.
    return at[0] | (at[1] << 8);
}

std::string HexByte(int value) {
    char text[8];
    // Two uppercase hex digits, so 58 gives "0x3A"; the buffer holds any byte value.
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

void Compare(std::vector<std::string>& lines, const std::string& name, const std::string& a,
             const std::string& b) {
    if (a != b)
        lines.push_back(name + ": " + a + " -> " + b);
}

std::string TouchRectangle(const uint8_t* entry) {
    return std::to_string(Word(entry + 4)) + "," + std::to_string(Word(entry + 6)) + "," +
           std::to_string(Word(entry + 8)) + "," + std::to_string(Word(entry + 10));
}

}  // namespace

ConfigReports StoredReports(const KeyTable& table, const KeyboardSettings& settings) {
    ConfigReports reports{};
    for (int n = 0; n < kConfigReportCount; ++n)
        reports[static_cast<size_t>(n)] = BuildConfigReport(n, table, settings);
    return reports;
}

bool StoredByteCounts(int reportNumber, size_t offset) {
    // Headers (offsets 0-7) and anything outside the 16 reports never count.
    if (reportNumber < 0 || reportNumber >= kConfigReportCount || offset < kKeyEntryOffset ||
        offset >= kConfigReportLength)
        return false;
    if (reportNumber == kSettingsReportNumber)
        return offset <= kKeyEntryOffset + 2;
    // Offset 40 is slot 1's byte 0 and counts; offset 30 is byte 22 of slot 0, a zero field, and
    // does not.
    return (offset - kKeyEntryOffset) % kKeyEntryLength < kStoredEntryBytes;
}

std::vector<std::string> DifferingStoredValues(const ConfigReports& a, const ConfigReports& b) {
    std::vector<std::string> names;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const uint8_t* x = Entry(a, slot);
        const uint8_t* y = Entry(b, slot);
        // One name per slot, however many of its bytes differ.
        if (!std::equal(x, x + kStoredEntryBytes, y))
            names.push_back(KeyName(slot));
    }
    const ConfigReport& x = a[kSettingsReportNumber];
    const ConfigReport& y = b[kSettingsReportNumber];
    const char* settingNames[] = {"Configured", "TouchDelay", "TouchSensitivity"};
    for (size_t i = 0; i < 3; ++i) {
        // The marker byte is compared raw here, unlike the yes/no view further down.
        if (x[kKeyEntryOffset + i] != y[kKeyEntryOffset + i])
            names.emplace_back(settingNames[i]);
    }
    return names;
}

std::vector<std::string> StoredValueDifferences(const ConfigReports& a, const ConfigReports& b) {
    std::vector<std::string> lines;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const uint8_t* x = Entry(a, slot);
        const uint8_t* y = Entry(b, slot);
        const std::string key = KeyName(slot);
        const size_t before = lines.size();
        Compare(lines, key + " X", std::to_string(x[0]), std::to_string(y[0]));
        Compare(lines, key + " Y", std::to_string(x[1]), std::to_string(y[1]));
        // The uint8_t operands promote to int, so a right edge left of the left edge shows a
        // negative width.
        Compare(lines, key + " Width", std::to_string(x[2] - x[0]), std::to_string(y[2] - y[0]));
        Compare(lines, key + " Height", std::to_string(x[3] - x[1]), std::to_string(y[3] - y[1]));
        Compare(lines, key + " Modify", HexByte(x[12]), HexByte(y[12]));
        Compare(lines, key + " Keycode", HexByte(x[13]), HexByte(y[13]));
        Compare(lines, key + " BeepPitch", std::to_string(x[14]), std::to_string(y[14]));
        Compare(lines, key + " BeepDuration", std::to_string(x[15]), std::to_string(y[15]));
        // The touch rectangle is shown only when the eight fields above produced no line for this
        // key.
        if (lines.size() == before)
            Compare(lines, key + " touch rectangle", TouchRectangle(x), TouchRectangle(y));
    }
    const ConfigReport& x = a[kSettingsReportNumber];
    const ConfigReport& y = b[kSettingsReportNumber];
    auto configured = [](const ConfigReport& r) {
        // Any byte other than the marker reads "no", so two different unconfigured bytes give no
        // line.
        return r[kKeyEntryOffset] == kConfiguredMarker ? std::string("yes") : std::string("no");
    };
    Compare(lines, "Configured", configured(x), configured(y));
    Compare(lines, "TouchDelay", std::to_string(x[kKeyEntryOffset + 1]),
            std::to_string(y[kKeyEntryOffset + 1]));
    Compare(lines, "TouchSensitivity", std::to_string(x[kKeyEntryOffset + 2]),
            std::to_string(y[kKeyEntryOffset + 2]));
    return lines;
}

}  // namespace marlo
