/*
 * Tests the checked keyboard write against a SimulatedKeyboard, checking its log lines, success
 * flag, backup sink calls and call counts. The write reads what the keyboard holds as a backup,
 * sends the layout, then optionally reads it back. A fixture sends each write's backup to a lambda
 * that records the table and settings it was given and returns a preset BackupOutcome.
 * StoredByteCounts and DifferingStoredValues decide which report bytes the read-back comparison
 * uses and which key or setting a mismatch is reported under.
 */
#include "device/checked_write.h"

#include <gtest/gtest.h>

#include "device/configuration_diff.h"
#include "device/counting_device.h"
#include "device/simulated_keyboard.h"
#include "model/geometry.h"

namespace marlo {
namespace {

// One scale is shared by every test, so SetKeyRect and the write work in the same units.
const Scale kUnit = ComputeScale(1150, 698);
// Lets the write ask for pauses without sleeping, which keeps the tests fast.
const PauseFunction kNoPause = [](int) {};

TEST(StoredValues, OnlyTheBytesTheKeyboardKeepsCount) {
    struct Case {
        int report;
        size_t offset;
        bool counts;
    };
    // The cases probe the edges. In key reports, bytes 0 to 15 of each 32-byte entry count (8+15
    // yes, 8+16 no), including those of the last entry at 104. In report 15 only bytes 8 to 10
    // count. Report 16 and offset 136 (8 + 4*32) lie past the last report and entry.
    for (const Case& c :
         {Case{0, 0, false}, Case{0, 2, false}, Case{0, 7, false}, Case{0, 8, true},
          Case{0, 8 + 11, true}, Case{0, 8 + 15, true}, Case{0, 8 + 16, false},
          Case{0, 8 + 31, false}, Case{14, 104 + 13, true}, Case{15, 8, true}, Case{15, 10, true},
          Case{15, 11, false}, Case{15, 40, false}, Case{16, 8, false}, Case{0, 136, false}}) {
        EXPECT_EQ(StoredByteCounts(c.report, c.offset), c.counts) << c.report << " " << c.offset;
    }
}

TEST(StoredValues, DifferingValuesAreNamedByKeyAndSetting) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    const ConfigReports sent = StoredReports(table, KeyboardSettings{});
    // Every byte of the reports flipped in turn: only the counted ones are noticed, under the
    // name of what they belong to.
    for (int report = 0; report < kConfigReportCount; ++report) {
        for (size_t offset = 0; offset < kConfigReportLength; ++offset) {
            ConfigReports stored = sent;
            // XOR with 0x10 always changes the byte whatever its value, so each copy differs from
            // what was sent in exactly one byte.
            stored[static_cast<size_t>(report)][offset] ^= 0x10;
            const std::vector<std::string> names = DifferingStoredValues(sent, stored);
            if (!StoredByteCounts(report, offset)) {
                EXPECT_TRUE(names.empty()) << report << " " << offset;
                continue;
            }
            ASSERT_EQ(names.size(), 1u) << report << " " << offset;
            if (report == kSettingsReportNumber) {
                const char* settings[] = {"Configured", "TouchDelay", "TouchSensitivity"};
                // In the settings report, offset 8 is Configured, 9 is TouchDelay and 10 is
                // TouchSensitivity.
                EXPECT_EQ(names[0], settings[offset - 8]);
            } else {
                // Each report has an 8-byte header then four 32-byte entries, so report 1 at
                // offset 8+64 is slot 1*4+2 = 6, named Key7 because names are one-based.
                const int slot = report * 4 + static_cast<int>((offset - 8) / 32);
                EXPECT_EQ(names[0], "Key" + std::to_string(slot + 1));
            }
        }
    }
    ConfigReports two = sent;
    // Report 0, entry 2 is Key3, and byte 13 of an entry is its key code.
    two[0][8 + 32 * 2 + 13] = 0x3A;
    // Byte 0 of an entry is the left edge and byte 2 the right edge, so moving the left to 40
    // while the right stays 0 also shows up as a Width of -40.
    two[1][8 + 32 * 2] = 40;
    // DifferingStoredValues gives one name per changed key in slot order, while
    // StoredValueDifferences lists each changed field with its old and new value.
    EXPECT_EQ(DifferingStoredValues(sent, two), (std::vector<std::string>{"Key3", "Key7"}));
    EXPECT_EQ(StoredValueDifferences(sent, two),
              (std::vector<std::string>{"Key3 Keycode: 0x00 -> 0x3A", "Key7 X: 0 -> 40",
                                        "Key7 Width: 0 -> -40"}));
}

// Holds the pair that both the write and the backup sink take.
struct Layout {
    KeyTable Table;
    KeyboardSettings Settings;
};

// Keys go in slots 0 and 2, side by side (x 10 to 30 and 40 to 60), so they never overlap. The
// keycode is chosen per call so that successive writes differ, and TouchDelay 7 makes the settings
// non-default.
Layout TwoKeys(int firstKeycode) {
    Layout layout;
    ResetKeyTable(layout.Table, kUnit);
    SetKeyRect(layout.Table[0], kUnit, 10, 10, 20, 10);
    SetKeyRect(layout.Table[2], kUnit, 40, 10, 20, 10);
    layout.Table[0].Keycode = static_cast<uint8_t>(firstKeycode);
    layout.Settings.TouchDelay = 7;
    return layout;
}

class CheckedWrite : public ::testing::Test {
protected:
    // Every test writes to the fixture's keyboard. Tests may change sinkAnswer between writes to
    // steer what the backup step sees.
    CheckedWriteResult Write(const Layout& layout, CheckedWriteOptions options = {}) {
        return WriteToKeyboardChecked(layout.Table, layout.Settings, &keyboard, kNoPause, kUnit,
                                      options,
                                      [this](const KeyTable& t, const KeyboardSettings& s) {
                                          backups.push_back({t, s});
                                          return sinkAnswer;
                                      });
    }

    SimulatedKeyboard keyboard;
    std::vector<Layout> backups;
    // By default the backup is reported as stored at the given path with no error.
    BackupOutcome sinkAnswer{true, true, "/backups/20260101-120000.ckf", ""};
};

TEST_F(CheckedWrite, BacksUpWhatWasThereAndSucceedsOnlyWhenTheKeyboardHoldsTheLayout) {
    // A fresh keyboard holds nothing worth keeping.
    EXPECT_EQ(Write(TwoKeys(0x3A)).LogLines,
              std::vector<std::string>{"Write To Keyboard Success!\r\n"});
    // A fresh keyboard has no configuration worth keeping, so the sink is never called.
    EXPECT_TRUE(backups.empty());
    // With default options: 32 calls read the old configuration, 17 send the 16 reports and the
    // write-complete command, and 32 read it back.
    EXPECT_EQ(keyboard.CallCount(), 32 + 17 + 32);

    const CheckedWriteResult second = Write(TwoKeys(0x3B));
    EXPECT_TRUE(second.Success);
    EXPECT_EQ(second.LogLines,
              (std::vector<std::string>{
                  "Keyboard configuration saved to /backups/20260101-120000.ckf\r\n",
                  "Write To Keyboard Success!\r\n"}));
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].Table[0].Keycode, 0x3A) << "the backup is what the keyboard held before";
    EXPECT_EQ(backups[0].Settings.TouchDelay, 7);

    // With Saved false the sink reports that an identical backup already exists, and the log
    // wording changes to match.
    sinkAnswer.Saved = false;
    EXPECT_EQ(Write(TwoKeys(0x3B)).LogLines[0],
              "Keyboard configuration already saved in /backups/20260101-120000.ckf\r\n");
}

TEST_F(CheckedWrite, AKeyboardStoringAByteWrongFailsTheWriteNamingTheKey) {
    keyboard.StoreWrongByte(0, 8 + 32 * 2 + 13);  // Key3's key code
    // Options are {backup, verify}: no backup here, read-back check on.
    const CheckedWriteResult r = Write(TwoKeys(0x3A), {false, true});
    EXPECT_FALSE(r.Success);
    EXPECT_EQ(r.LogLines,
              (std::vector<std::string>{"Write To Keyboard Fail!\r\n",
                                        "Keyboard holds a different value for Key3\r\n"}));
    // Without the check the write is reported as the keyboard accepted it.
    EXPECT_EQ(Write(TwoKeys(0x3A), {false, false}).LogLines,
              std::vector<std::string>{"Write To Keyboard Success!\r\n"});
}

TEST_F(CheckedWrite, FailuresStopWhereTheyHappen) {
    struct Case {
        const char* what;
        int failAtCall;  // 0: none
        bool sinkFails;
        std::vector<std::string> lines;
        bool configurationChanged;
    };
    // Call 5 falls within the backup read. 32+8 is the eighth report write. 32+17 is the
    // write-complete. 32+17+3 falls in the read-back, after everything was sent, which is why only
    // that case changes the keyboard's memory.
    const Case cases[] = {
        {"backup read",
         5,
         false,
         {"Write To Keyboard Fail!\r\n",
          "Could not read the keyboard's configuration for a backup; nothing was written\r\n"},
         false},
        {"backup save",
         0,
         true,
         {"Write To Keyboard Fail!\r\n",
          "Could not save the keyboard's configuration (disk full); nothing was written\r\n"},
         false},
        {"write",
         32 + 8,
         false,
         {"Keyboard configuration saved to /backups/20260101-120000.ckf\r\n",
          "Write To Keyboard Fail!\r\n",
          "The keyboard did not accept configuration report 8 of 16\r\n"},
         false},
        {"write-complete",
         32 + 17,
         false,
         {"Keyboard configuration saved to /backups/20260101-120000.ckf\r\n",
          "Write To Keyboard Fail!\r\n",
          "The keyboard did not accept the write-complete command\r\n"},
         false},
        {"verify read",
         32 + 17 + 3,
         false,
         {"Keyboard configuration saved to /backups/20260101-120000.ckf\r\n",
          "Write To Keyboard Fail!\r\n", "Could not read the configuration back to check it\r\n"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh keyboard that is then written plainly, so there is a
        // configuration to back up and a memory snapshot to compare against.
        keyboard = SimulatedKeyboard{};
        Write(TwoKeys(0x3A), {false, false});
        const ConfigReports before = keyboard.Memory();
        const int callsBefore = keyboard.CallCount();
        if (c.failAtCall > 0)
            keyboard.FailAtCall(c.failAtCall);
        sinkAnswer = c.sinkFails ? BackupOutcome{false, false, "", "disk full"}
                                 : BackupOutcome{true, true, "/backups/20260101-120000.ckf", ""};
        const CheckedWriteResult r = Write(TwoKeys(0x3B));
        EXPECT_FALSE(r.Success);
        EXPECT_EQ(r.LogLines, c.lines);
        EXPECT_EQ(keyboard.Memory() != before, c.configurationChanged);
        if (std::string(c.what).starts_with("backup")) {
            // Backup failures stop within the first 32 calls, before any report is sent.
            EXPECT_LE(keyboard.CallCount() - callsBefore, 32) << "nothing was sent";
        }
    }
}

// The window's progress bar runs to the number of calls a write is expected to take.
TEST_F(CheckedWrite, CountedCallsReachTheExpectedTotalForEveryOption) {
    for (const bool backup : {false, true}) {
        for (const bool verify : {false, true}) {
            SCOPED_TRACE(testing::Message() << "backup " << backup << " verify " << verify);
            keyboard = SimulatedKeyboard{};
            Write(TwoKeys(0x3A), {false, false});  // a configured keyboard: the backup is kept
            // CountingHidDevice wraps the keyboard and counts the calls made through it;
            // CheckedWriteCalls must match that count for all four option combinations.
            CountingHidDevice counted(keyboard);
            const CheckedWriteOptions options{backup, verify};
            const Layout layout = TwoKeys(0x3B);
            EXPECT_TRUE(WriteToKeyboardChecked(
                            layout.Table, layout.Settings, &counted, kNoPause, kUnit, options,
                            [this](const KeyTable&, const KeyboardSettings&) { return sinkAnswer; })
                            .Success);
            EXPECT_EQ(counted.Calls(), CheckedWriteCalls(options));
        }
    }
}

TEST_F(CheckedWrite, OverlapAndNoDeviceBehaveAsThePlainWrite) {
    Layout overlapping = TwoKeys(0x3A);
    // Slot 1 spans 15 to 25 on both axes and so lies across key 0 (10 to 30, 10 to 20), which
    // makes the write refuse before any call reaches the keyboard.
    SetKeyRect(overlapping.Table[1], kUnit, 15, 15, 10, 10);
    EXPECT_EQ(Write(overlapping).LogLines,
              std::vector<std::string>{"Key layout is overlaped!Please adjust the Key!\r\n"});
    EXPECT_EQ(keyboard.CallCount(), 0);
    const Layout layout = TwoKeys(0x3A);
    // With no device and no sink, the write returns an empty log.
    EXPECT_TRUE(
        WriteToKeyboardChecked(layout.Table, layout.Settings, nullptr, kNoPause, kUnit, {}, nullptr)
            .LogLines.empty());
}

}  // namespace
}  // namespace marlo
