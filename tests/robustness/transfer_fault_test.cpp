/*
 * Checks that a failure or an unplugged cable at any single device call during a write or read
 * leaves both the keyboard's stored configuration and the on-screen layout as they were, and that
 * the next transfer works normally. Each case first stores one layout on a SimulatedKeyboard
 * through WriteToKeyboard. It then injects the fault, either through the keyboard's FailAtCall or
 * by wrapping the keyboard in VanishingDevice, which counts calls and makes the keyboard vanish on
 * the chosen one. The loops try every call position of a transfer, and NoPause is passed as the
 * pause callback so no case waits between reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/read_from_keyboard.h"
#include "device/simulated_keyboard.h"
#include "device/write_to_keyboard.h"
#include "model/geometry.h"

namespace marlo {
namespace {

// 16 configuration reports and the write-complete command; a read is a request and an answer
// for each of the 16 reports.
constexpr int kWriteCalls = 17;
// A loop from 1 to 17 or from 1 to 32 reaches each call of a write or a read in turn.
constexpr int kReadCalls = 32;

const Scale kScale = ComputeScale(1150, 698);

// Pairs the key table with the settings; the defaulted equality compares both, so one EXPECT_EQ
// catches a change to either.
struct Layout {
    KeyTable Table;
    KeyboardSettings Settings;
    bool operator==(const Layout&) const = default;
};

// Layouts built with different firstX and touchDelay differ in key 0's rectangle and in
// TouchDelay, so a committed write or an applied read shows in the comparison; key 59 is set the
// same way in every layout.
Layout MakeLayout(int32_t firstX, int32_t touchDelay) {
    Layout layout;
    ResetKeyTable(layout.Table, kScale);
    SetKeyRect(layout.Table[0], kScale, firstX, 5, 20, 15);
    layout.Table[0].Keycode = 0x04;
    SetKeyRect(layout.Table[59], kScale, 150, 40, 25, 20);
    layout.Table[59].BeepPitch = 9;
    layout.Settings.TouchDelay = touchDelay;
    return layout;
}

// Returns at once, so the loops over every call position run without waiting.
void NoPause(int) {}

// Unplugs the keyboard just before the given call reaches it, as pulling the cable mid-transfer
// does: that call and every later one fail.
class VanishingDevice : public HidDevice {
public:
    // vanishAtCall counts from 1; a number the transfer never reaches leaves the keyboard
    // connected throughout.
    VanishingDevice(SimulatedKeyboard& keyboard, int vanishAtCall)
        : keyboard_(keyboard), vanishAtCall_(vanishAtCall) {}

    bool SetFeature(std::span<const uint8_t> report) override {
        Step();
        return keyboard_.SetFeature(report);
    }
    bool GetFeature(std::span<uint8_t> report) override {
        Step();
        return keyboard_.GetFeature(report);
    }

private:
    // The counter is raised before the comparison, so the chosen call itself already finds the
    // keyboard gone; with vanishAtCall 1, no call reaches it at all.
    void Step() {
        if (++calls_ == vanishAtCall_)
            keyboard_.Vanish();
    }
    SimulatedKeyboard& keyboard_;
    int vanishAtCall_;
    int calls_ = 0;
};

// A keyboard holding the stored layout, ready for the fault.
std::unique_ptr<SimulatedKeyboard> KeyboardHolding(const Layout& stored) {
    auto keyboard = std::make_unique<SimulatedKeyboard>();
    const WriteResult written =
        WriteToKeyboard(stored.Table, stored.Settings, keyboard.get(), NoPause);
    // EXPECT rather than ASSERT: a failed setup write is reported, but the keyboard is still
    // returned and the case goes on.
    EXPECT_EQ(written.LogLines, std::vector<std::string>{"Write To Keyboard Success!\r\n"});
    return keyboard;
}

const std::vector<std::string> kWriteFailed = {"Write To Keyboard Fail!\r\n"};
const std::vector<std::string> kReadFailed = {"Read From Keyboard Fail!\r\n"};

TEST(TransferFaults, WriteFailingAtAnyCallKeepsTheKeyboardsConfiguration) {
    const Layout stored = MakeLayout(10, 3);
    const Layout onScreen = MakeLayout(60, 7);
    for (int failAt = 1; failAt <= kWriteCalls; ++failAt) {
        SCOPED_TRACE("failing call " + std::to_string(failAt));
        auto keyboard = KeyboardHolding(stored);
        // Both snapshots are taken after the setup write, so the call count below covers only the
        // faulty write.
        const ConfigReports before = keyboard->Memory();
        const int callsBefore = keyboard->CallCount();
        keyboard->FailAtCall(failAt);

        const WriteResult r =
            WriteToKeyboard(onScreen.Table, onScreen.Settings, keyboard.get(), NoPause);

        EXPECT_EQ(r.LogLines, kWriteFailed);
        EXPECT_EQ(r.Outcome, WriteOutcome::Failed);
        // Data reports stop at the failure; the write-complete command is always sent.
        const int expectedCalls = failAt <= 16 ? failAt + 1 : kWriteCalls;
        EXPECT_EQ(keyboard->CallCount() - callsBefore, expectedCalls);
        // A write that did not finish is never committed.
        EXPECT_EQ(keyboard->Memory(), before);
    }
}

TEST(TransferFaults, ReadFailingAtAnyCallLeavesTheLayoutUntouched) {
    const Layout stored = MakeLayout(10, 3);
    const Layout onScreen = MakeLayout(60, 7);
    for (int failAt = 1; failAt <= kReadCalls; ++failAt) {
        SCOPED_TRACE("failing call " + std::to_string(failAt));
        auto keyboard = KeyboardHolding(stored);
        keyboard->FailAtCall(failAt);
        Layout screen = onScreen;

        const ReadResult r =
            ReadFromKeyboard(screen.Table, screen.Settings, kScale, keyboard.get(), NoPause);

        EXPECT_EQ(r.LogLines, kReadFailed);
        EXPECT_EQ(r.Outcome, ReadOutcome::Failed);
        // The whole screen copy is compared, so a read failing at any report, even the last, must
        // not have applied the reports it had already received.
        EXPECT_EQ(screen, onScreen);
    }
}

TEST(TransferFaults, KeyboardVanishingMidTransfer) {
    const Layout stored = MakeLayout(10, 3);
    const Layout onScreen = MakeLayout(60, 7);
    // The loop runs to 32 so every read call is tried; the write, with 17 calls, is tried only for
    // positions up to 17.
    for (int vanishAt = 1; vanishAt <= kReadCalls; ++vanishAt) {
        SCOPED_TRACE("vanishing at call " + std::to_string(vanishAt));
        auto keyboard = KeyboardHolding(stored);
        const ConfigReports before = keyboard->Memory();
        Layout screen = onScreen;
        if (vanishAt <= kWriteCalls) {
            // Each transfer gets a fresh VanishingDevice, so its count restarts and vanishAt is
            // the call number within that transfer.
            VanishingDevice device(*keyboard, vanishAt);
            const WriteResult w = WriteToKeyboard(screen.Table, screen.Settings, &device, NoPause);
            EXPECT_EQ(w.LogLines, kWriteFailed);
            // Brought back before its memory is compared with the snapshot taken before the
            // interrupted write.
            keyboard->Reconnect();
            EXPECT_EQ(keyboard->Memory(), before);
        }
        // Every read starts with the keyboard connected, whether or not a write ran first.
        keyboard->Reconnect();
        VanishingDevice device(*keyboard, vanishAt);
        const ReadResult r =
            ReadFromKeyboard(screen.Table, screen.Settings, kScale, &device, NoPause);
        EXPECT_EQ(r.LogLines, kReadFailed);
        EXPECT_EQ(r.Outcome, ReadOutcome::Failed);
        // screen went through the failed write as well, so this also confirms that neither
        // transfer altered it.
        EXPECT_EQ(screen, onScreen);
    }
}

TEST(TransferFaults, KeyboardBackAfterAFailureTransfersNormally) {
    const Layout stored = MakeLayout(10, 3);
    auto keyboard = KeyboardHolding(MakeLayout(60, 7));
    // The injected failure makes the first write below fail; the identical second write then
    // succeeds, so the fault does not carry over to the next transfer.
    keyboard->FailAtCall(9);
    EXPECT_EQ(WriteToKeyboard(stored.Table, stored.Settings, keyboard.get(), NoPause).LogLines,
              kWriteFailed);
    EXPECT_EQ(WriteToKeyboard(stored.Table, stored.Settings, keyboard.get(), NoPause).LogLines,
              std::vector<std::string>{"Write To Keyboard Success!\r\n"});

    Layout screen = MakeLayout(60, 7);
    const ReadResult r =
        ReadFromKeyboard(screen.Table, screen.Settings, kScale, keyboard.get(), NoPause);
    EXPECT_EQ(r.LogLines, std::vector<std::string>{"Read From Keyboard Success!\r\n"});
    // ASSERT: the field checks below only mean something once the read has replaced the layout.
    ASSERT_EQ(r.Outcome, ReadOutcome::Replaced);
    EXPECT_EQ(screen.Table[0].AreaRect, stored.Table[0].AreaRect);
    // 3 is the touch delay of stored, MakeLayout(10, 3), written by the second write; the screen
    // layout started with 7.
    EXPECT_EQ(screen.Settings.TouchDelay, 3);
}

}  // namespace
}  // namespace marlo
