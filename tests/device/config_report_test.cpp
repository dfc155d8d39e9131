/*
 * Tests how a key table and keyboard settings are encoded into the configuration reports, and how
 * those reports are decoded and applied back. Reports 0 to 14 each hold an 8-byte header followed
 * by four 32-byte key entries; report 15 holds the settings. BuildConfigReport encodes one report.
 * DecodeConfigReports reads a full set into a DecodedConfiguration, and ApplyConfiguration writes
 * that into a table and settings, leaving fields that only the PC keeps alone.
 */
#include "device/config_report.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/geometry.h"
#include "model/keycode_catalogue.h"

namespace marlo {
namespace {

// With this scale, rects appear in the report bytes as given: x 10 and width 20 encode as left 10
// and right 30.
const Scale kUnit = ComputeScale(1150, 698);
constexpr uint8_t kCtrlShift = kModCtrl | kModShift;

KeyTable ResetTable() {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    return table;
}

// Copies the 32-byte entry at the given index, which starts after the 8-byte header.
std::vector<uint8_t> EntryBytes(const ConfigReport& report, int entry) {
    const auto begin = report.begin() + 8 + 32 * entry;
    return {begin, begin + 32};
}

// Pads an expected entry with zeros to 32 bytes, so expectations need list only the leading bytes.
std::vector<uint8_t> Block(std::vector<uint8_t> head) {
    head.resize(32, 0);
    return head;
}

TEST(ConfigReport, WorkedExampleBlock) {
    KeyTable table = ResetTable();
    KeyInfo& key = table[5];  // report 1, entry 1
    SetKeyRect(key, kUnit, 10, 5, 20, 15);
    key.Modify = 0x00;
    key.Keycode = 0x04;
    key.BeepPitch = 5;
    key.BeepDuration = 3;

    // Slot 5 is entry 1 of report 1 (1*4 + 1).
    const ConfigReport report = BuildConfigReport(1, table, KeyboardSettings{});
    EXPECT_EQ(EntryBytes(report, 1), Block({0x0A, 0x05, 0x1E, 0x14, 0xA5, 0x00, 0x56, 0x00, 0xF1,
                                            0x01, 0x5B, 0x01, 0x00, 0x04, 0x05, 0x03}));
}

TEST(ConfigReport, ResetLayoutGivesSixteenReports) {
    const KeyTable table = ResetTable();
    KeyboardSettings settings;
    settings.TouchDelay = 7;
    settings.TouchSensitivity = 9;
    // A reset slot encodes as all zeros except bytes 14 and 15, which hold the beep pitch 5 and
    // duration 3.
    const std::vector<uint8_t> freeSlot = Block({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 3});

    for (int n = 0; n < 15; ++n) {
        SCOPED_TRACE(n);
        const ConfigReport report = BuildConfigReport(n, table, settings);
        // Key reports begin with 0xBF 0x88, then the report number, then five zero bytes.
        EXPECT_EQ(report[0], 0xBF);
        EXPECT_EQ(report[1], 0x88);
        EXPECT_EQ(report[2], n);
        EXPECT_EQ(std::vector<uint8_t>(report.begin() + 3, report.begin() + 8),
                  std::vector<uint8_t>(5, 0));
        for (int entry = 0; entry < 4; ++entry)
            EXPECT_EQ(EntryBytes(report, entry), freeSlot);
    }

    // The settings report has no key entries. Byte 8 holds 0xA8, the byte decoding checks for
    // MarkerPresent; byte 9 holds the delay and byte 10 the sensitivity.
    ConfigReport expected{};
    expected[0] = 0xBF;
    expected[1] = 0x88;
    expected[2] = 15;
    expected[8] = 0xA8;
    expected[9] = 7;
    expected[10] = 9;
    EXPECT_EQ(BuildConfigReport(15, table, settings), expected);
}

// The last slot of a report and the last report must land in the right place.
TEST(ConfigReport, SlotsMapToReportAndEntry) {
    KeyTable table = ResetTable();
    // Slot 59 is the last entry of report 14 (14*4 + 3) and slot 3 the last of report 0; both are
    // checked at the left-edge byte, offset 8 + 3*32.
    SetKeyRect(table[59], kUnit, 1, 2, 3, 4);
    SetKeyRect(table[3], kUnit, 9, 9, 1, 1);
    EXPECT_EQ(BuildConfigReport(14, table, {})[8 + 3 * 32], 1);
    EXPECT_EQ(BuildConfigReport(0, table, {})[8 + 3 * 32], 9);
}

TEST(ConfigReport, WholeSurfaceTouchUnits) {
    KeyTable table = ResetTable();
    SetKeyRect(table[0], kUnit, 0, 0, 181, 69);
    const ConfigReport report = BuildConfigReport(0, table, {});
    EXPECT_EQ(Block({0, 0, 181, 69, 0, 0, 0, 0, 0xB8, 0x0B, 0xB0, 0x04, 0, 0, 5, 3}),
              EntryBytes(report, 0));
}

TEST(ConfigReport, ValuesAboveAByteTravelAsTheirLowBits) {
    KeyTable table = ResetTable();
    SetKeyRect(table[0], kUnit, 250, 60, 10, 300);  // right 260 -> 4, bottom 360 -> 104
    // 300 travels as its low byte, 44, and 256 + 7 as 7.
    table[0].BeepPitch = 300;
    table[0].BeepDuration = 256 + 7;
    KeyboardSettings settings;
    // Both 0x1FF and -1 reduce to 0xFF in a byte.
    settings.TouchDelay = 0x1FF;
    settings.TouchSensitivity = -1;

    const ConfigReport keys = BuildConfigReport(0, table, settings);
    // Touch units come from the reduced bytes: 250 -> 4143, 60 -> 1043, 4 -> 66, 104 -> 1808.
    EXPECT_EQ(EntryBytes(keys, 0), Block({250, 60, 4, 104, 0x2F, 0x10, 0x13, 0x04, 0x42, 0x00, 0x10,
                                          0x07, 0, 0, 300 - 256, 7}));
    const ConfigReport settingsReport = BuildConfigReport(15, table, settings);
    EXPECT_EQ(settingsReport[9], 0xFF);
    EXPECT_EQ(settingsReport[10], 0xFF);
}

TEST(ConfigReport, TouchUnitsOfTheLargestByteFitSixteenBits) {
    // Even the largest byte gives touch units below 65536, so two bytes always hold them.
    EXPECT_EQ(TouchUnitsX(255), 4226);
    EXPECT_EQ(TouchUnitsY(255), 4434);
}

TEST(ConfigReport, CommandReports) {
    // Command reports are 0xBE, the command code and its argument, padded with zeros to 8 bytes.
    EXPECT_EQ(BuildCommandReport(kCommandReadRequest, 12),
              (CommandReport{0xBE, 0x01, 12, 0, 0, 0, 0, 0}));
    EXPECT_EQ(BuildCommandReport(kCommandWriteComplete, 0),
              (CommandReport{0xBE, 0x02, 0, 0, 0, 0, 0, 0}));
}

// Builds every report, as the keyboard would hold them after a write.
ConfigReports EncodeAll(const KeyTable& table, const KeyboardSettings& settings) {
    ConfigReports reports{};
    for (int n = 0; n < kConfigReportCount; ++n)
        reports[static_cast<size_t>(n)] = BuildConfigReport(n, table, settings);
    return reports;
}

TEST(ConfigReport, DecodeReadsOnlyTheDefinedFields) {
    KeyTable table = ResetTable();
    SetKeyRect(table[6], kUnit, 10, 5, 20, 15);
    table[6].Modify = kModCtrl;
    table[6].Keycode = 0x04;
    table[6].BeepPitch = 9;
    table[6].BeepDuration = 1;
    KeyboardSettings settings;
    settings.TouchDelay = 200;
    settings.TouchSensitivity = 1;
    ConfigReports reports = EncodeAll(table, settings);
    // Noise in the ignored places: headers, touch units and zero fields.
    for (ConfigReport& r : reports) {
        r[0] = r[1] = r[2] = 0x55;
        // Within entry 2, offset 4 is a touch-unit byte and offset 20 lies past the defined
        // fields.
        r[8 + 2 * 32 + 4] = 0x77;
        r[8 + 2 * 32 + 20] = 0x77;
    }

    const DecodedConfiguration d = DecodeConfigReports(reports);
    EXPECT_TRUE(d.MarkerPresent);
    EXPECT_EQ(d.TouchDelay, 200);
    EXPECT_EQ(d.TouchSensitivity, 1);
    // A decoded slot holds left, top, right and bottom (10, 5, 30, 20), not width and height.
    EXPECT_EQ(d.Slots[6], (DecodedSlot{10, 5, 30, 20, kModCtrl, 0x04, 9, 1}));
    EXPECT_EQ(d.Slots[0], (DecodedSlot{0, 0, 0, 0, 0, 0, 5, 3}));

    // A marker byte of 0xA7 instead of 0xA8 clears MarkerPresent.
    reports[15][8] = 0xA7;
    EXPECT_FALSE(DecodeConfigReports(reports).MarkerPresent);
}

TEST(ConfigReport, ApplyReplacesTheLayoutAndKeepsPcOnlySettings) {
    KeyTable table = ResetTable();
    SetKeyRect(table[2], kUnit, 1, 1, 5, 5);
    table[2].Label = "Pay";
    table[2].FillColor = 0x123456;
    table.Selection = KeySelection::Only(2);
    KeyboardSettings settings;
    settings.BackgroundImage = "/pictures/back.png";
    settings.BackgroundColor = 0x00FF00;
    settings.ShowGrid = 0;

    DecodedConfiguration config;
    config.MarkerPresent = true;
    config.TouchDelay = 4;
    config.TouchSensitivity = 6;
    for (DecodedSlot& s : config.Slots)
        s = {0, 0, 0, 0, 0, 0, 5, 3};
    config.Slots[0] = {10, 5, 30, 20, 0, 0, 5, 3};             // code 0, no modifier
    config.Slots[1] = {10, 0, 10, 7, 0, 0x04, 5, 3};           // width 0: free
    config.Slots[2] = {20, 9, 10, 3, 0, 0, 5, 3};              // right < left: free
    config.Slots[3] = {0, 0, 4, 4, kCtrlShift, 0x04, 250, 0};  // a combination
    config.Slots[4] = {0, 10, 4, 14, 0, 0xFE, 5, 3};           // a code the catalogue lacks

    // Apply replaces every key and clears the selection, but from the settings it takes only the
    // touch delay and sensitivity.
    ApplyConfiguration(config, table, settings, kUnit);

    EXPECT_EQ(table.Selection, KeySelection{});
    // Labels and fill colours go back to their defaults (Key3 for slot 2), so these key fields
    // that only the PC keeps are not carried over.
    EXPECT_EQ(table[2].Label, "Key3");
    EXPECT_EQ(table[2].FillColor, kDefaultFillColor);
    EXPECT_TRUE(IsFreeSlot(table, 2));
    EXPECT_EQ(settings.TouchDelay, 4);
    EXPECT_EQ(settings.TouchSensitivity, 6);
    EXPECT_EQ(settings.BackgroundImage, "/pictures/back.png");
    EXPECT_EQ(settings.BackgroundColor, 0x00FF00u);
    EXPECT_EQ(settings.ShowGrid, 0);

    // Right and bottom become width and height again: 30 - 10 = 20 and 20 - 5 = 15.
    EXPECT_EQ(table[0].X, 10);
    EXPECT_EQ(table[0].Width, 20);
    EXPECT_EQ(table[0].Height, 15);
    EXPECT_FALSE(IsFreeSlot(table, 0));
    // A slot with code 0 and no modifier is named "shortcut key".
    EXPECT_EQ(table[0].KeycodeName, "shortcut key");

    // A zero-width slot counts as free, yet its decoded X and keycode are still stored.
    EXPECT_TRUE(IsFreeSlot(table, 1));
    EXPECT_EQ(table[1].X, 10);
    EXPECT_EQ(table[1].Width, 0);
    EXPECT_EQ(table[1].Keycode, 0x04);

    EXPECT_TRUE(IsFreeSlot(table, 2));

    // Modifiers come before the key in the name, Shift ahead of Ctrl.
    EXPECT_EQ(table[3].KeycodeName, "Shift+Ctrl+a");
    EXPECT_EQ(table[3].Modify, kCtrlShift);
    EXPECT_EQ(table[3].BeepPitch, 250);
    EXPECT_EQ(table[3].BeepDuration, 0);

    EXPECT_EQ(table[4].KeycodeName, "") << "no catalogue entry has code 0xFE";
}

}  // namespace
}  // namespace marlo
