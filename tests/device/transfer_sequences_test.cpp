/*
 * Checks the feature-report sequences that WriteToKeyboard and ReadFromKeyboard drive through a
 * recording fake device. The device logs each Set and Get, and RecordPauses logs each pause into
 * the same vector, so one list holds the exact order and timing. The fake can also fail at a
 * chosen call number or answer reads from prepared reports. Expected lists are rebuilt with
 * BuildConfigReport and BuildCommandReport, so these tests pin sequence, pauses, logs and outcomes
 * rather than report bytes.
 */
#include <gtest/gtest.h>

#include "device/config_report.h"
#include "device/read_from_keyboard.h"
#include "device/write_to_keyboard.h"
#include "fake_hid.h"
#include "model/geometry.h"
#include "model/keycode_catalogue.h"

namespace marlo {
namespace {

using testing::RecordingHidDevice;
using testing::RecordPauses;
using testing::TransferEvent;

// One scale built from 1150 and 698, shared by the layouts here and by ReadFromKeyboard, so values
// read back land on the same positions they were written from.
const Scale kUnit = ComputeScale(1150, 698);

struct Layout {
    KeyTable Table;
    KeyboardSettings Settings;
};

// Puts keys in slots 0 and 9 and sets two touch settings. Slot 9's position, width, Alt modifier,
// keycode 0x05 and beep pitch 8 are the values the read test expects back after a round trip.
Layout SampleLayout() {
    Layout layout;
    ResetKeyTable(layout.Table, kUnit);
    SetKeyRect(layout.Table[0], kUnit, 10, 5, 20, 15);
    layout.Table[0].Keycode = 0x04;
    SetKeyRect(layout.Table[9], kUnit, 100, 40, 30, 20);
    layout.Table[9].Modify = kModAlt;
    layout.Table[9].Keycode = 0x05;
    layout.Table[9].BeepPitch = 8;
    layout.Settings.TouchDelay = 11;
    layout.Settings.TouchSensitivity = 12;
    return layout;
}

// Sent and Pause build the same event records the recording device produces, so whole expected
// vectors can be compared with one EXPECT_EQ.
TransferEvent Sent(std::span<const uint8_t> bytes) {
    return {TransferEvent::Set, {bytes.begin(), bytes.end()}, 0};
}
TransferEvent Pause(int ms) {
    return {TransferEvent::Pause, {}, ms};
}

// Sixteen config reports, each followed by a 30 ms pause, then the write-complete command with no
// pause after it: 16 × 2 + 1 = 33 events.
TEST(WriteToKeyboard, FullWriteSendsEveryReportThirtyMillisecondsApart) {
    const Layout layout = SampleLayout();
    std::vector<TransferEvent> events;
    RecordingHidDevice device(events);

    const WriteResult result =
        WriteToKeyboard(layout.Table, layout.Settings, &device, RecordPauses(events));

    std::vector<TransferEvent> expected;
    for (int n = 0; n < 16; ++n) {
        expected.push_back(Sent(BuildConfigReport(n, layout.Table, layout.Settings)));
        expected.push_back(Pause(30));
    }
    expected.push_back(Sent(BuildCommandReport(kCommandWriteComplete, 0)));
    EXPECT_EQ(events, expected);
    EXPECT_EQ(result.LogLines, std::vector<std::string>{"Write To Keyboard Success!\r\n"});
    EXPECT_EQ(result.Outcome, WriteOutcome::Written);
}

TEST(WriteToKeyboard, FailedDataReportEndsTheLoopButStillCompletes) {
    const Layout layout = SampleLayout();
    std::vector<TransferEvent> events;
    RecordingHidDevice device(events);
    // Calls count from 1, so call 8 is the eighth data report, built as report 7. The failure
    // message counts from 1 and says 8 of 16.
    device.FailAtCall = 8;  // data report 7

    const WriteResult result =
        WriteToKeyboard(layout.Table, layout.Settings, &device, RecordPauses(events));

    std::vector<TransferEvent> expected;
    for (int n = 0; n < 7; ++n) {
        expected.push_back(Sent(BuildConfigReport(n, layout.Table, layout.Settings)));
        expected.push_back(Pause(30));
    }
    // The failed report is still recorded but gets no pause, the loop stops there, and
    // write-complete is still sent after it.
    expected.push_back(Sent(BuildConfigReport(7, layout.Table, layout.Settings)));
    expected.push_back(Sent(BuildCommandReport(kCommandWriteComplete, 0)));
    EXPECT_EQ(events, expected);
    EXPECT_EQ(result.LogLines, std::vector<std::string>{"Write To Keyboard Fail!\r\n"});
    EXPECT_EQ(result.NotAccepted, "the keyboard did not accept configuration report 8 of 16");
}

TEST(WriteToKeyboard, FailedWriteCompleteIsAFailure) {
    const Layout layout = SampleLayout();
    std::vector<TransferEvent> events;
    RecordingHidDevice device(events);
    // Call 17 is the write-complete command after all 16 data reports succeed. The 16 reports,
    // their 16 pauses and the command give the 33 events.
    device.FailAtCall = 17;
    const WriteResult result =
        WriteToKeyboard(layout.Table, layout.Settings, &device, RecordPauses(events));
    EXPECT_EQ(events.size(), 33u);
    EXPECT_EQ(result.LogLines, std::vector<std::string>{"Write To Keyboard Fail!\r\n"});
    EXPECT_EQ(result.NotAccepted, "the keyboard did not accept the write-complete command");
}

// Slot 1 at 15,10 with size 4 × 4 lies inside slot 0's 10,5 with size 20 × 15, so the layout
// overlaps.
TEST(WriteToKeyboard, OverlapIsRefusedBeforeTheDeviceIsConsidered) {
    Layout layout = SampleLayout();
    SetKeyRect(layout.Table[1], kUnit, 15, 10, 4, 4);  // inside slot 0
    std::vector<TransferEvent> events;
    RecordingHidDevice device(events);
    const std::vector<std::string> overlap = {"Key layout is overlaped!Please adjust the Key!\r\n"};

    // The same overlap line comes back whether the device is null or present, and nothing is sent
    // either time. This shows the overlap check runs before the device is looked at.
    EXPECT_EQ(
        WriteToKeyboard(layout.Table, layout.Settings, nullptr, RecordPauses(events)).LogLines,
        overlap);
    EXPECT_EQ(
        WriteToKeyboard(layout.Table, layout.Settings, &device, RecordPauses(events)).LogLines,
        overlap);
    EXPECT_TRUE(events.empty());
}

// A null device with a valid layout produces no log line and no event; it is not reported as a
// failure.
TEST(WriteToKeyboard, NoDeviceDoesNothingSilently) {
    const Layout layout = SampleLayout();
    std::vector<TransferEvent> events;
    const WriteResult result =
        WriteToKeyboard(layout.Table, layout.Settings, nullptr, RecordPauses(events));
    EXPECT_TRUE(result.LogLines.empty());
    EXPECT_TRUE(events.empty());
}

// The fake answers reads with the reports a write of this layout would send, so a successful read
// should rebuild the layout.
ConfigReports AnswersFor(const Layout& layout) {
    ConfigReports answers{};
    for (int n = 0; n < kConfigReportCount; ++n)
        answers[static_cast<size_t>(n)] = BuildConfigReport(n, layout.Table, layout.Settings);
    return answers;
}

// For each report: a read-request command carrying the report number, a 2 ms pause, a 136-byte Get
// whose first three bytes are 0xBF, 0x88 and the number, then another 2 ms pause. That is 4 × 16 =
// 64 events.
TEST(ReadFromKeyboard, RequestsAndFetchesEachReportWithTwoMillisecondPauses) {
    const Layout keyboard = SampleLayout();
    std::vector<TransferEvent> events;
    RecordingHidDevice device(events);
    device.Answers = AnswersFor(keyboard);
    Layout pc;
    ResetKeyTable(pc.Table, kUnit);
    // BackgroundColor is set only on the PC side. Its survival after the read shows the read does
    // not replace that setting.
    pc.Settings.BackgroundColor = 0x112233;

    const ReadResult result =
        ReadFromKeyboard(pc.Table, pc.Settings, kUnit, &device, RecordPauses(events));

    std::vector<TransferEvent> expected;
    for (int n = 0; n < 16; ++n) {
        expected.push_back(Sent(BuildCommandReport(kCommandReadRequest, static_cast<uint8_t>(n))));
        expected.push_back(Pause(2));
        std::vector<uint8_t> fetch(136, 0);
        fetch[0] = 0xBF;
        fetch[1] = 0x88;
        fetch[2] = static_cast<uint8_t>(n);
        expected.push_back({TransferEvent::Get, fetch, 0});
        expected.push_back(Pause(2));
    }
    EXPECT_EQ(events, expected);
    EXPECT_EQ(result.LogLines, std::vector<std::string>{"Read From Keyboard Success!\r\n"});
    EXPECT_EQ(result.Outcome, ReadOutcome::Replaced);
    EXPECT_EQ(pc.Table[9].X, 100);
    EXPECT_EQ(pc.Table[9].Width, 30);
    // Modifier kModAlt with keycode 0x05 is expected to come back as the name "Alt+b".
    EXPECT_EQ(pc.Table[9].KeycodeName, "Alt+b");
    EXPECT_EQ(pc.Table[9].BeepPitch, 8);
    EXPECT_EQ(pc.Settings.TouchDelay, 11);
    EXPECT_EQ(pc.Settings.BackgroundColor, 0x112233u);
}

// A failure at any call of report 7 (its request or its answer) leaves the PC layout as it was.
TEST(ReadFromKeyboard, FailureLeavesTheLayoutUntouched) {
    // Each earlier report takes two calls, so report 7's request is call 7 × 2 + 1 = 15 and its
    // fetch is call 16.
    for (const int failAtCall : {15, 16}) {
        SCOPED_TRACE(failAtCall);
        std::vector<TransferEvent> events;
        RecordingHidDevice device(events);
        device.Answers = AnswersFor(SampleLayout());
        device.FailAtCall = failAtCall;
        Layout pc;
        ResetKeyTable(pc.Table, kUnit);
        SetKeyRect(pc.Table[3], kUnit, 1, 1, 5, 5);
        // The PC table gets a key and a selection of its own, so the comparison with before checks
        // more than a freshly reset table.
        pc.Table.Selection = KeySelection::Only(3);
        const Layout before = pc;

        const ReadResult result =
            ReadFromKeyboard(pc.Table, pc.Settings, kUnit, &device, RecordPauses(events));

        EXPECT_EQ(result.LogLines, std::vector<std::string>{"Read From Keyboard Fail!\r\n"});
        EXPECT_EQ(result.Outcome, ReadOutcome::Failed);
        EXPECT_EQ(pc.Table, before.Table);
        EXPECT_EQ(pc.Settings, before.Settings);
        // The last recorded event is the failing call itself: a Set when the request fails, a Get
        // when the fetch fails. Nothing is recorded after it.
        EXPECT_EQ(events.back().What, failAtCall == 15 ? TransferEvent::Set : TransferEvent::Get);
    }
}

TEST(ReadFromKeyboard, UninitialisedKeyboardLeavesTheLayoutUntouched) {
    std::vector<TransferEvent> events;
    RecordingHidDevice device(events);
    device.Answers = AnswersFor(SampleLayout());
    // Zeroing byte 8 of the last answer, report 15, makes the read log success plus "Keyboard is
    // Uninitialized!". Table and settings are left as they were.
    device.Answers[15][8] = 0;
    Layout pc = SampleLayout();
    const Layout before = pc;

    const ReadResult result =
        ReadFromKeyboard(pc.Table, pc.Settings, kUnit, &device, RecordPauses(events));

    EXPECT_EQ(result.LogLines, (std::vector<std::string>{"Read From Keyboard Success!\r\n",
                                                         "Keyboard is Uninitialized!\r\n"}));
    EXPECT_EQ(result.Outcome, ReadOutcome::Uninitialized);
    EXPECT_EQ(pc.Table, before.Table);
    EXPECT_EQ(pc.Settings, before.Settings);
}

// With no device the read returns NoDevice, logs nothing and makes no call.
TEST(ReadFromKeyboard, NoDeviceDoesNothingSilently) {
    Layout pc = SampleLayout();
    std::vector<TransferEvent> events;
    const ReadResult result =
        ReadFromKeyboard(pc.Table, pc.Settings, kUnit, nullptr, RecordPauses(events));
    EXPECT_TRUE(result.LogLines.empty());
    EXPECT_EQ(result.Outcome, ReadOutcome::NoDevice);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace marlo
