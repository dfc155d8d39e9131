/*
 * Tests how KeyboardLink finds, opens and drops the keyboard on a FakeHidBus, whose interface list
 * each test sets directly or queues through NextEnumerations. A keyboard match needs all three
 * fields to agree and the interface to be openable, and the scan covers only positions 0 to 49.
 * When several interfaces match, the last one wins. Device arrival and removal events run the
 * check again only in some link states. Each check reads the bus twice, once to probe and once to
 * open, and a change between the two still leaves the link connected.
 */
#include "device/keyboard_link.h"

#include <gtest/gtest.h>

#include "fake_hid.h"

namespace marlo {
namespace {

using testing::FakeHidBus;

const std::string kConnected = "Keyboard is connected!\r\n";
const std::string kDisconnected = "Keyboard is disconnected! \r\n";

// Expected values differ from these in exactly one field in OnlyAnExactMatchIsTheKeyboard, so each
// case there changes one thing only.
HidInterfaceInfo Keyboard(const std::string& path) {
    return {path, 0x1018, 0x1008, 136, OpenAccess::Openable};
}
HidInterfaceInfo Mouse(const std::string& path) {
    return {path, 0x046D, 0xC077, 0, OpenAccess::Openable};
}

// The fixture keeps a raw pointer to the bus after handing ownership to the link, so tests can
// edit the interface list the link will see; the pointer is valid only while link lives.
struct LinkFixture : ::testing::Test {
    LinkFixture() {
        auto owned = std::make_unique<FakeHidBus>();
        bus = owned.get();
        link = std::make_unique<KeyboardLink>(std::move(owned));
    }
    // Fills positions 0..count-1 with mice.
    void Mice(int count) {
        for (int i = 0; i < count; ++i)
            bus->Interfaces.push_back(Mouse("mouse" + std::to_string(i)));
    }

    FakeHidBus* bus = nullptr;
    std::unique_ptr<KeyboardLink> link;
};

TEST_F(LinkFixture, NoInterfacesMeansDisconnected) {
    const LinkResult result = link->CheckKeyboardConnection();
    EXPECT_EQ(result.LogLines, std::vector<std::string>{kDisconnected});
    EXPECT_FALSE(result.Connected);
    EXPECT_FALSE(link->KeyboardConnected());
    EXPECT_EQ(link->KeyboardHandle(), nullptr);
}

TEST_F(LinkFixture, OnlyAnExactMatchIsTheKeyboard) {
    struct Case {
        const char* name;
        HidInterfaceInfo info;
        bool isKeyboard;
    };
    const Case cases[] = {
        {"all three match", Keyboard("k"), true},
        {"feature length 135", {"k", 0x1018, 0x1008, 135, OpenAccess::Openable}, false},
        {"feature length 0", {"k", 0x1018, 0x1008, 0, OpenAccess::Openable}, false},
        {"other vendor", {"k", 0x1019, 0x1008, 136, OpenAccess::Openable}, false},
        {"other product", {"k", 0x1018, 0x1009, 136, OpenAccess::Openable}, false},
        {"cannot be opened", {"k", 0x1018, 0x1008, 136, OpenAccess::Unavailable}, false},
    };
    // The same link is reused across cases, so each case also checks that a new check replaces the
    // previous result, for example going from connected back to disconnected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bus->Interfaces = {c.info};
        const LinkResult result = link->CheckKeyboardConnection();
        EXPECT_EQ(link->KeyboardConnected(), c.isKeyboard);
        EXPECT_EQ(result.Connected, c.isKeyboard);
        EXPECT_EQ(result.LogLines[0], c.isKeyboard ? kConnected : kDisconnected);
        EXPECT_EQ(link->KeyboardHandle() != nullptr, c.isKeyboard);
    }
}

// Positions 3 and 7 both match, yet only kb7 is ever opened: the scan runs to the end keeping the
// last match and opens once afterwards.
TEST_F(LinkFixture, TheLastMatchWins) {
    Mice(10);
    bus->Interfaces[3] = Keyboard("kb3");
    bus->Interfaces[7] = Keyboard("kb7");
    link->CheckKeyboardConnection();
    EXPECT_EQ(link->KeyboardInterfaceIndex(), 7);
    EXPECT_EQ(bus->Opened, std::vector<std::string>{"kb7"});
}

// 50 mice fill positions 0 to 49, so the keyboard at position 50 is not seen; moving it to
// position 49 makes it found.
TEST_F(LinkFixture, OnlyTheFirstFiftyPositionsAreExamined) {
    Mice(50);
    bus->Interfaces.push_back(Keyboard("kb50"));
    EXPECT_EQ(link->CheckKeyboardConnection().LogLines, std::vector<std::string>{kDisconnected});

    bus->Interfaces[49] = Keyboard("kb49");
    EXPECT_EQ(link->CheckKeyboardConnection().LogLines, std::vector<std::string>{kConnected});
    EXPECT_EQ(link->KeyboardInterfaceIndex(), 49);
}

// A keyboard that was found but then refuses to open stays connected with a handle on which
// every transfer fails.
TEST_F(LinkFixture, FailedOpenStillCountsAsConnected) {
    bus->Interfaces = {Keyboard("kb")};
    bus->RefusePath = "kb";
    const LinkResult result = link->CheckKeyboardConnection();
    EXPECT_TRUE(result.Connected);
    ASSERT_NE(link->KeyboardHandle(), nullptr);
    const CommandReport request{0xBE, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(link->KeyboardHandle()->SetFeature(request));
}

// Between the probe and the opening the interfaces changed: the link stays connected (buttons
// enabled) but holds no device, so transfers do nothing.
TEST_F(LinkFixture, InterfaceChangedBeforeOpening) {
    struct Case {
        const char* name;
        std::vector<HidInterfaceInfo> atOpen;
    };
    const Case cases[] = {
        {"another device took the position", {Mouse("m")}},
        {"the position is gone", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first queued list answers the probe and the second answers the enumeration made at
        // opening, after which Interfaces stays at the second list.
        bus->NextEnumerations = {{Keyboard("kb")}, c.atOpen};
        const LinkResult result = link->CheckKeyboardConnection();
        EXPECT_EQ(result.LogLines, std::vector<std::string>{kConnected});
        EXPECT_TRUE(result.Connected);
        EXPECT_EQ(link->KeyboardHandle(), nullptr);
    }
}

TEST_F(LinkFixture, AccessDeniedKeyboardAddsAHint) {
    bus->Interfaces = {Mouse("m"), {"kb", 0x1018, 0x1008, 136, OpenAccess::Denied}};
    const LinkResult result = link->CheckKeyboardConnection();
    EXPECT_EQ(
        result.LogLines,
        (std::vector<std::string>{
            kDisconnected,
            "Keyboard found, but access was denied: install the udev rule (see README)\r\n"}));
    EXPECT_FALSE(result.Connected);

    // Here the interface is neither denied nor a length match, so only the disconnect line is
    // logged.
    bus->Interfaces = {Mouse("m"), {"kb", 0x1018, 0x1008, 0, OpenAccess::Unavailable}};
    EXPECT_EQ(link->CheckKeyboardConnection().LogLines, std::vector<std::string>{kDisconnected});
}

// One link goes through every combination of event and state: arrival while disconnected and
// removal while connected both check again, while arrival while connected and removal while
// disconnected return no log lines.
TEST_F(LinkFixture, DeviceChanges) {
    // Plugging the keyboard in while disconnected.
    bus->Interfaces = {Mouse("m0")};
    link->CheckKeyboardConnection();
    bus->Interfaces = {Mouse("m0"), Keyboard("kb")};
    LinkResult result = link->OnDeviceArrival();
    EXPECT_EQ(result.LogLines, std::vector<std::string>{kConnected});
    EXPECT_TRUE(result.Connected);

    // A second keyboard while connected: nothing is checked or logged.
    bus->Interfaces.push_back(Keyboard("kb2"));
    result = link->OnDeviceArrival();
    EXPECT_TRUE(result.LogLines.empty());
    EXPECT_TRUE(result.Connected);
    // Only "kb" was opened, which proves the second arrival did not rescan.
    EXPECT_EQ(bus->Opened, std::vector<std::string>{"kb"});

    // The mouse going away while connected reopens the keyboard (now the one at the higher
    // position) and logs the connection again.
    bus->Interfaces = {Keyboard("kb"), Keyboard("kb2")};
    result = link->OnDeviceRemoval();
    EXPECT_EQ(result.LogLines, std::vector<std::string>{kConnected});
    // kb2 is opened as the last match at position 1, and kb is not opened again.
    EXPECT_EQ(bus->Opened, (std::vector<std::string>{"kb", "kb2"}));
    EXPECT_EQ(link->KeyboardInterfaceIndex(), 1);

    // Unplugging the keyboards.
    bus->Interfaces = {Mouse("m0")};
    result = link->OnDeviceRemoval();
    EXPECT_EQ(result.LogLines, std::vector<std::string>{kDisconnected});
    EXPECT_FALSE(result.Connected);
    EXPECT_EQ(link->KeyboardHandle(), nullptr);

    // A removal while disconnected is ignored; a mouse arriving runs the check again.
    result = link->OnDeviceRemoval();
    EXPECT_TRUE(result.LogLines.empty());
    EXPECT_FALSE(result.Connected);
    bus->Interfaces.push_back(Mouse("m1"));
    EXPECT_EQ(link->OnDeviceArrival().LogLines, std::vector<std::string>{kDisconnected});
}

TEST_F(LinkFixture, CloseKeyboardReleasesTheHandle) {
    bus->Interfaces = {Keyboard("kb")};
    link->CheckKeyboardConnection();
    link->CloseKeyboard();
    EXPECT_EQ(link->KeyboardHandle(), nullptr);
}

}  // namespace
}  // namespace marlo
