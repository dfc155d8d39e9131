/*
 * Tests OpenKeyboardBus, which turns a list of memory file paths and a fault string into a
 * KeyboardBus of simulated keyboards, warnings and a bus. It uses the system bus factory only when
 * the path list is empty. A path that exists but is not a 2176-byte memory file is warned about,
 * left untouched and not offered as a keyboard. Faults may be prefixed with a keyboard number, and
 * a fault out of range becomes a warning that quotes it. The SetUp and TearDown pair gives each
 * process its own fresh temporary folder.
 */
#include "device/keyboard_session.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device/keyboard_link.h"
#include "device/simulated_faults.h"
#include "device/write_to_keyboard.h"
#include "model/geometry.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;

// Simulated keyboards never reach the machine's own interfaces.
std::unique_ptr<HidBus> NoSystemBus() {
    // Passed as the factory wherever paths are given; any call fails the test, so the factory is
    // shown not to be used then.
    ADD_FAILURE() << "the system's HID bus was opened for simulated keyboards";
    return nullptr;
}

class KeyboardSession : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes from sharing or deleting each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("keyboard_session_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Without simulated keyboards both programs talk to the machine's own interfaces.
TEST_F(KeyboardSession, NoSimulatedKeyboardsMeansTheSystemBus) {
    bool opened = false;
    KeyboardBus bus = OpenKeyboardBus({{}, "wrong-key=1"}, [&opened]() -> std::unique_ptr<HidBus> {
        opened = true;
        return std::make_unique<SimulatedHidBus>(std::vector<std::shared_ptr<SimulatedKeyboard>>{});
    });
    EXPECT_TRUE(opened);
    EXPECT_NE(bus.Bus, nullptr);
    EXPECT_TRUE(bus.Simulated.empty());
    // "wrong-key=1" would be valid for a simulated keyboard, yet no warning comes of it here.
    EXPECT_TRUE(bus.Warnings.empty()) << "faults are for simulated keyboards only";
}

// Both programs: a file that is not a memory file is left alone and that keyboard is not offered.
TEST_F(KeyboardSession, AnInvalidMemoryFileIsNeitherUsedNorOverwritten) {
    {
        std::ofstream layout(Path("till.ckf"));
        layout << "[Setting2]\r\nTouchDelay=3\r\n";
    }
    const auto before = fs::file_size(Path("till.ckf"));
    // a.sim and b.sim do not exist yet and are still accepted; the layout file in the middle is
    // dropped, so the second offered keyboard is named keyboard2 and not keyboard3.
    KeyboardBus bus =
        OpenKeyboardBus({{Path("a.sim"), Path("till.ckf"), Path("b.sim")}, ""}, NoSystemBus);
    ASSERT_EQ(bus.Warnings.size(), 1u);
    EXPECT_EQ(bus.Warnings[0], Path("till.ckf") +
                                   " is not a simulated keyboard's memory file (2176 bytes); it "
                                   "is left as it is and not used\r\n");
    ASSERT_EQ(bus.Simulated.size(), 2u);
    const auto interfaces = bus.Bus->Enumerate();
    ASSERT_EQ(interfaces.size(), 2u);
    EXPECT_EQ(interfaces[0].Path, "simulated:keyboard");
    EXPECT_EQ(interfaces[1].Path, "simulated:keyboard2");

    // Writing to every offered keyboard never reaches the layout file given by mistake.
    KeyTable table;
    ResetKeyTable(table, ComputeScale(1150, 698));
    for (const HidInterfaceInfo& info : interfaces) {
        auto device = bus.Bus->Open(info.Path);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(WriteToKeyboard(table, KeyboardSettings{}, device.get(), [](int) {}).LogLines,
                  std::vector<std::string>{"Write To Keyboard Success!\r\n"});
    }
    EXPECT_EQ(fs::file_size(Path("till.ckf")), before);
    // 2176 bytes is 16 reports of 136 bytes, the size each missing file is written with.
    EXPECT_EQ(fs::file_size(Path("a.sim")), 2176u);
    EXPECT_EQ(fs::file_size(Path("b.sim")), 2176u);

    // The path list is not empty, so the system factory is not called even though no keyboard is
    // left, and the link finds nothing.
    KeyboardBus lone = OpenKeyboardBus({{Path("till.ckf")}, ""}, NoSystemBus);
    KeyboardLink link(std::move(lone.Bus));
    EXPECT_EQ(link.CheckKeyboardConnection().LogLines,
              std::vector<std::string>{"Keyboard is disconnected! \r\n"});
}

TEST_F(KeyboardSession, FaultsReachTheKeyboardsTheyName) {
    KeyboardBus bus = OpenKeyboardBus(
        {{Path("a.sim"), Path("b.sim")}, "2/fail-at-call=3,wrong-key=6"}, NoSystemBus);
    EXPECT_TRUE(bus.Warnings.empty());
    ASSERT_EQ(bus.Simulated.size(), 2u);
    KeyTable table;
    ResetKeyTable(table, ComputeScale(1150, 698));
    EXPECT_EQ(
        WriteToKeyboard(table, KeyboardSettings{}, bus.Simulated[0].get(), [](int) {}).LogLines,
        std::vector<std::string>{"Write To Keyboard Success!\r\n"});
    EXPECT_EQ(
        WriteToKeyboard(table, KeyboardSettings{}, bus.Simulated[1].get(), [](int) {}).LogLines,
        std::vector<std::string>{"Write To Keyboard Fail!\r\n"});
    // Key6 is slot 5: report 1, second entry; its key code byte is stored with bit 0 flipped.
    EXPECT_EQ(bus.Simulated[0]->Memory()[1][8 + 32 + 13], 0x01);

    // Parsing accepts wrong-key=60 and rejects 0, so 61 is just past the accepted range.
    KeyboardBus bad = OpenKeyboardBus({{Path("a.sim")}, "wrong-key=61"}, NoSystemBus);
    ASSERT_EQ(bad.Warnings.size(), 1u);
    EXPECT_NE(bad.Warnings[0].find("\"wrong-key=61\""), std::string::npos) << bad.Warnings[0];
}

TEST(SimulatedFaults, Parsing) {
    struct Case {
        const char* text;
        bool ok;
        size_t count;
    };
    // The counts show that an empty item between commas is skipped, while a missing value, a
    // prefix that is not a number, an unknown name or trailing characters after a number each
    // reject the whole string.
    for (const Case& c :
         {Case{"", true, 0}, Case{"wrong-key=1", true, 1},
          Case{"3/fail-at-call=20,,wrong-key=60", true, 2}, Case{"wrong-key=0", false, 0},
          Case{"wrong-key", false, 0}, Case{"x/wrong-key=2", false, 0}, Case{"burn=1", false, 0},
          Case{"fail-at-call=2x", false, 0}}) {
        const SimulatedFaultsParse parsed = ParseSimulatedFaults(c.text);
        EXPECT_EQ(parsed.Error.empty(), c.ok) << c.text;
        EXPECT_EQ(parsed.Faults.size(), c.count) << c.text;
    }
    const auto parsed = ParseSimulatedFaults("3/fail-at-call=20");
    ASSERT_EQ(parsed.Faults.size(), 1u);
    EXPECT_EQ(parsed.Faults[0].Keyboard, 3);
    EXPECT_EQ(parsed.Faults[0].What, SimulatedFault::Kind::FailAtCall);
    EXPECT_EQ(parsed.Faults[0].Value, 20);
}

}  // namespace
}  // namespace marlo
