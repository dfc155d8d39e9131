/*
 * Tests SimulatedKeyboard through the same write and read functions used on a real device, so its
 * memory, save file, fault injection and bus presence are checked from the outside. A blank
 * keyboard reads back as uninitialised. A write changes the stored memory only when every call
 * succeeds, and the memory is saved to an attached file of 16 × 136 bytes. An invalid attached
 * file stays untouched until a successful write. A SimulatedHidBus shows the keyboard to
 * KeyboardLink and follows Vanish and Reconnect.
 */
#include "device/simulated_keyboard.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device/keyboard_link.h"
#include "device/read_from_keyboard.h"
#include "device/write_to_keyboard.h"
#include "model/geometry.h"
#include "model/keycode_catalogue.h"
#include "temp_folder.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);
const PauseFunction kNoPause = [](int) {};

struct Layout {
    KeyTable Table;
    KeyboardSettings Settings;
};

Layout FreshLayout() {
    Layout layout;
    ResetKeyTable(layout.Table, kUnit);
    return layout;
}

// Keys on a grid of 16 x 10 mm cells with every seventh slot left free, one key in the
// bottom-right corner and key values and beeps that differ per slot.
Layout DesignedLayout() {
    // Slots 0..59 are spread over a 10-column grid: columns at (slot % 10) × 16 and rows at (slot
    // / 10) × 10, with 15 × 9 keys, so neighbours keep a 1 mm gap.
    Layout layout = FreshLayout();
    for (int slot = 0; slot < 60; ++slot) {
        KeyInfo& key = layout.Table[slot];
        if (slot % 7 != 0)
            SetKeyRect(key, kUnit, (slot % 10) * 16, (slot / 10) * 10, 15, 9);
        // Every third slot gets shift and every slot gets its own key code (0x04 to 0x3F) and beep
        // values (duration 60 down to 1), so a slot mix-up in transfer shows up as a mismatch.
        key.Modify = static_cast<uint8_t>(slot % 3 == 0 ? kModShift : 0);
        key.Keycode = static_cast<uint8_t>(0x04 + slot);
        key.BeepPitch = slot;
        key.BeepDuration = 60 - slot;
    }
    // Slot 0 would be free as a multiple of 7, but it is placed at (170, 60), right of the last
    // column's end at 159 and below the last row's end at 59, so it overlaps nothing.
    SetKeyRect(layout.Table[0], kUnit, 170, 60, 11, 9);
    layout.Settings.TouchDelay = 9;
    layout.Settings.TouchSensitivity = 2;
    return layout;
}

// The values that travel: rectangles, key values, beeps and the touch values.
void ExpectSameDeviceValues(const Layout& read, const Layout& written) {
    // Labels are left out of this comparison because they are not sent to the keyboard.
    EXPECT_EQ(read.Settings.TouchDelay, written.Settings.TouchDelay);
    EXPECT_EQ(read.Settings.TouchSensitivity, written.Settings.TouchSensitivity);
    for (int slot = 0; slot < 60; ++slot) {
        SCOPED_TRACE(slot);
        const KeyInfo& a = read.Table[slot];
        const KeyInfo& b = written.Table[slot];
        EXPECT_EQ(a.AreaRect, b.AreaRect);
        EXPECT_EQ(a.DialogRect, b.DialogRect);
        EXPECT_EQ(a.Modify, b.Modify);
        EXPECT_EQ(a.Keycode, b.Keycode);
        EXPECT_EQ(a.BeepPitch, b.BeepPitch);
        EXPECT_EQ(a.BeepDuration, b.BeepDuration);
    }
}

TEST(SimulatedKeyboard, StartsUninitialised) {
    SimulatedKeyboard keyboard;
    Layout pc = DesignedLayout();
    const Layout before = pc;
    // The read reports success but the keyboard is uninitialised, so the PC table must stay as it
    // was.
    const ReadResult result = ReadFromKeyboard(pc.Table, pc.Settings, kUnit, &keyboard, kNoPause);
    EXPECT_EQ(result.LogLines, (std::vector<std::string>{"Read From Keyboard Success!\r\n",
                                                         "Keyboard is Uninitialized!\r\n"}));
    EXPECT_EQ(pc.Table, before.Table);
}

TEST(SimulatedKeyboard, WriteThenReadRoundTrips) {
    SimulatedKeyboard keyboard;
    const Layout written = DesignedLayout();
    ASSERT_FALSE(KeysOverlap(written.Table));
    EXPECT_EQ(WriteToKeyboard(written.Table, written.Settings, &keyboard, kNoPause).LogLines,
              std::vector<std::string>{"Write To Keyboard Success!\r\n"});
    EXPECT_TRUE(keyboard.Initialised());

    // The fresh layout's label "Key1" is kept after the read, which shows legends are not part of
    // the transfer.
    Layout read = FreshLayout();
    const ReadResult result =
        ReadFromKeyboard(read.Table, read.Settings, kUnit, &keyboard, kNoPause);
    EXPECT_EQ(result.Outcome, ReadOutcome::Replaced);
    ExpectSameDeviceValues(read, written);
    EXPECT_EQ(read.Table[0].Label, "Key1");  // legends stay on the PC
}

TEST(SimulatedKeyboard, AnIncompleteWriteKeepsTheStoredConfiguration) {
    SimulatedKeyboard keyboard;
    const Layout first = DesignedLayout();
    WriteToKeyboard(first.Table, first.Settings, &keyboard, kNoPause);
    const ConfigReports stored = keyboard.Memory();

    Layout second = FreshLayout();
    // The failing call is the 8th of the write, which the comment counts as data report 7.
    keyboard.FailAtCall(8);  // data report 7
    EXPECT_EQ(WriteToKeyboard(second.Table, second.Settings, &keyboard, kNoPause).LogLines,
              std::vector<std::string>{"Write To Keyboard Fail!\r\n"});
    EXPECT_EQ(keyboard.Memory(), stored);

    // The failure was one call only; a later write goes through.
    EXPECT_EQ(WriteToKeyboard(second.Table, second.Settings, &keyboard, kNoPause).LogLines,
              std::vector<std::string>{"Write To Keyboard Success!\r\n"});
    EXPECT_NE(keyboard.Memory(), stored);
}

TEST(SimulatedKeyboard, MemoryPersistsInItsFile) {
    test::TempFolder dir;
    const std::string file = (dir.Path() / "keyboard.sim").string();
    const Layout written = DesignedLayout();
    {
        SimulatedKeyboard keyboard;
        EXPECT_EQ(keyboard.AttachFile(file), SimulatedKeyboard::LoadStatus::Missing);
        WriteToKeyboard(written.Table, written.Settings, &keyboard, kNoPause);
        EXPECT_FALSE(keyboard.LastSaveFailed());
    }
    // 16 reports of 136 bytes each give 2176 bytes.
    EXPECT_EQ(std::filesystem::file_size(file), 16u * 136u);

    SimulatedKeyboard reloaded;
    EXPECT_EQ(reloaded.AttachFile(file), SimulatedKeyboard::LoadStatus::Loaded);
    Layout read = FreshLayout();
    ReadFromKeyboard(read.Table, read.Settings, kUnit, &reloaded, kNoPause);
    ExpectSameDeviceValues(read, written);
}

TEST(SimulatedKeyboard, AnInvalidFileIsKeptUntilAWriteSucceeds) {
    test::TempFolder dir;
    const std::string file = (dir.Path() / "notes.txt").string();
    std::ofstream(file) << "not a keyboard memory";

    SimulatedKeyboard keyboard;
    EXPECT_EQ(keyboard.AttachFile(file), SimulatedKeyboard::LoadStatus::Invalid);
    EXPECT_FALSE(keyboard.Initialised());
    Layout pc = DesignedLayout();
    ReadFromKeyboard(pc.Table, pc.Settings, kUnit, &keyboard, kNoPause);
    // 21 is the length of the text written above, so the read left the file as it was.
    EXPECT_EQ(std::filesystem::file_size(file), 21u);
}

TEST(SimulatedKeyboard, SaveFailureIsReported) {
    SimulatedKeyboard keyboard;
    keyboard.AttachFile("/nonexistent/dir/keyboard.sim");
    const Layout written = DesignedLayout();
    // The write still logs success after the save fails: the device memory changed, and only
    // LastSaveFailed shows the problem.
    EXPECT_EQ(WriteToKeyboard(written.Table, written.Settings, &keyboard, kNoPause).LogLines,
              std::vector<std::string>{"Write To Keyboard Success!\r\n"});
    EXPECT_TRUE(keyboard.LastSaveFailed());
    EXPECT_TRUE(keyboard.Initialised());
}

TEST(SimulatedKeyboard, RejectsMalformedReports) {
    SimulatedKeyboard keyboard;
    const std::array<uint8_t, 8> badCommand{0xBE, 0x07};
    const std::array<uint8_t, 8> badNumber{0xBE, 0x01, 16};
    const std::array<uint8_t, 8> badId{0x42};
    // 20 bytes is shorter than the 136-byte configuration report, and the 8-byte buffer below is
    // too short to take a configuration answer.
    const std::array<uint8_t, 20> shortConfig{0xBF, 0x88};
    EXPECT_FALSE(keyboard.SetFeature(badCommand));
    EXPECT_FALSE(keyboard.SetFeature(badNumber));
    EXPECT_FALSE(keyboard.SetFeature(badId));
    EXPECT_FALSE(keyboard.SetFeature(shortConfig));
    std::array<uint8_t, 8> shortAnswer{0xBF};
    EXPECT_FALSE(keyboard.GetFeature(shortAnswer));
}

TEST(SimulatedKeyboard, BusPresentsItAndFollowsItsVanishing) {
    auto keyboard = std::make_shared<SimulatedKeyboard>();
    KeyboardLink link(std::make_unique<SimulatedHidBus>(keyboard));
    EXPECT_EQ(link.CheckKeyboardConnection().LogLines,
              std::vector<std::string>{"Keyboard is connected!\r\n"});
    // The handle is kept across Vanish to show that a handle taken earlier fails its transfers
    // once the keyboard is gone.
    HidDevice* handle = link.KeyboardHandle();
    ASSERT_NE(handle, nullptr);

    keyboard->Vanish();
    Layout pc = DesignedLayout();
    EXPECT_EQ(WriteToKeyboard(pc.Table, pc.Settings, handle, kNoPause).LogLines,
              std::vector<std::string>{"Write To Keyboard Fail!\r\n"});
    const LinkResult removed = link.OnDeviceRemoval();
    EXPECT_EQ(removed.LogLines, std::vector<std::string>{"Keyboard is disconnected! \r\n"});
    EXPECT_FALSE(removed.Connected);

    // After Reconnect, the arrival event runs the check again from the disconnected state and
    // finds the keyboard.
    keyboard->Reconnect();
    EXPECT_EQ(link.OnDeviceArrival().LogLines,
              std::vector<std::string>{"Keyboard is connected!\r\n"});
}

}  // namespace
}  // namespace marlo
