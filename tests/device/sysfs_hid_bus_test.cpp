/*
 * Tests the Linux hidraw bus against a fake sysfs tree kept under the test data directory. The
 * checks cover the order and fields of enumeration, how the injected probe decides each entry's
 * access, and the bus feeding a KeyboardLink. Further tests parse HID_ID lines from uevent text
 * and run ProbeOpenAccess on a real temporary file, and one checks that opening a missing node
 * yields null. The probe is a callable taking the device path, so a test can deny one chosen node
 * without touching file permissions.
 */
#include "device/linux/sysfs_hid_bus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device/keyboard_link.h"
#include "temp_folder.h"

namespace marlo {
namespace {

// MARLO_TEST_DATA_DIR has to be defined when this file is built; every test that reads the fake
// tree starts from this path.
const std::string kFakeSysfs = std::string(MARLO_TEST_DATA_DIR) + "/device/sysfs";

// Entries come back in numeric order, so hidraw10 follows hidraw4, where a plain string sort would
// put it right after hidraw0. The lambda records each path it is asked about, so the second check
// shows which entries actually reach the probe.
TEST(SysfsHidBus, EnumeratesTheFakeTreeInNumericOrder) {
    std::vector<std::string> probed;
    SysfsHidBus bus(kFakeSysfs, "/dev", [&probed](const std::string& path) {
        probed.push_back(path);
        // Only hidraw2 gets Denied, and the expected list shows that the probe's answer becomes
        // that entry's access field.
        return path == "/dev/hidraw2" ? OpenAccess::Denied : OpenAccess::Openable;
    });

    // The fourth field is 0 for every entry except hidraw10 (136), and the trailing comments tie
    // those zeros to a missing or truncated descriptor.
    const std::vector<HidInterfaceInfo> expected = {
        {"/dev/hidraw0", 0x046D, 0xC077, 0, OpenAccess::Openable},
        {"/dev/hidraw2", 0x1018, 0x1008, 0, OpenAccess::Denied},    // no descriptor file
        {"/dev/hidraw3", 0, 0, 0, OpenAccess::Unavailable},         // no HID_ID: not probed
        {"/dev/hidraw4", 0x1018, 0x1008, 0, OpenAccess::Openable},  // truncated descriptor
        {"/dev/hidraw10", 0x1018, 0x1008, 136, OpenAccess::Openable},
    };
    EXPECT_EQ(bus.Enumerate(), expected);
    // hidraw3 is missing here because an entry without HID_ID is listed as Unavailable without the
    // probe being called.
    EXPECT_EQ(probed, (std::vector<std::string>{"/dev/hidraw0", "/dev/hidraw2", "/dev/hidraw4",
                                                "/dev/hidraw10"}));
}

// A sysfs root that does not exist gives an empty list, not an error.
TEST(SysfsHidBus, MissingTreeListsNothing) {
    SysfsHidBus bus("/nonexistent/sysfs", "/dev", ProbeOpenAccess);
    EXPECT_TRUE(bus.Enumerate().empty());
}

// The fake tree seen through the keyboard link: the keyboard at position 4 is found, and the
// denied one at position 1 adds the hint.
TEST(SysfsHidBus, DrivesTheKeyboardLink) {
    // The dev directory does not exist, so no node the link tries to open can be found. The probe
    // still answers by name suffix, so access is decided without any node.
    auto bus =
        std::make_unique<SysfsHidBus>(kFakeSysfs, "/nonexistent/dev", [](const std::string& path) {
            return path.ends_with("hidraw2") ? OpenAccess::Denied : OpenAccess::Openable;
        });
    KeyboardLink link(std::move(bus));
    const LinkResult result = link.CheckKeyboardConnection();
    EXPECT_TRUE(link.KeyboardConnected());
    // Positions count from 0 in the enumerated list. Position 4 is hidraw10, the only entry whose
    // fourth field is non-zero, and position 1 is the denied hidraw2.
    EXPECT_EQ(link.KeyboardInterfaceIndex(), 4);
    // The count of two includes the hint added for the denied interface.
    EXPECT_EQ(result.LogLines.size(), 2u);
    // The node does not exist, so opening fails and the handle is the unusable one.
    ASSERT_NE(link.KeyboardHandle(), nullptr);
    // An 8-byte request starting 0xBE, 1 with the rest zero; SetFeature on the handle of a node
    // that could not be opened must return false.
    std::array<uint8_t, 8> request{0xBE, 1};
    EXPECT_FALSE(link.KeyboardHandle()->SetFeature(request));
}

// HID_ID holds bus:vendor:product in hex. The cases show that it may sit anywhere in the text, may
// lack a trailing newline, and may use lowercase hex. It is refused when a field is missing,
// empty, not hex, or wider than 16 bits.
TEST(SysfsHidBus, ParseHidId) {
    struct Case {
        const char* uevent;
        std::optional<HidIds> ids;
    };
    const Case cases[] = {
        {"DRIVER=x\nHID_ID=0003:00001018:00001008\nHID_NAME=k\n", HidIds{0x1018, 0x1008}},
        {"HID_ID=0005:0000046d:0000b33a", HidIds{0x046D, 0xB33A}},
        {"HID_NAME=k\n", std::nullopt},
        {"HID_ID=0003:00001018\n", std::nullopt},
        {"HID_ID=0003:0001G018:00001008\n", std::nullopt},
        {"HID_ID=0003:00011018:00001008\n", std::nullopt},  // beyond 16 bits
        {"HID_ID=0003::00001008\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uevent);
        const std::optional<HidIds> ids = ParseHidId(c.uevent);
        // Presence is asserted first so the field checks below never read an empty optional.
        ASSERT_EQ(ids.has_value(), c.ids.has_value());
        if (ids) {
            EXPECT_EQ(ids->VendorId, c.ids->VendorId);
            EXPECT_EQ(ids->ProductId, c.ids->ProductId);
        }
    }
}

// Uses a real temporary file: an existing file gives Openable, a missing one gives Unavailable,
// and a file with mode 0 gives Denied.
TEST(SysfsHidBus, ProbeOpenAccess) {
    const test::TempFolder folder;
    const std::filesystem::path& dir = folder.Path();
    const std::string node = (dir / "hidraw0").string();
    std::ofstream(node) << "x";

    EXPECT_EQ(ProbeOpenAccess(node), OpenAccess::Openable);
    EXPECT_EQ(ProbeOpenAccess((dir / "hidraw9").string()), OpenAccess::Unavailable);
    // Skipped when the effective user is root, because mode 0 does not stop root from opening the
    // file.
    if (geteuid() != 0) {  // root opens anything
        chmod(node.c_str(), 0);
        EXPECT_EQ(ProbeOpenAccess(node), OpenAccess::Denied);
    }
}

// Open on a default-constructed bus returns null when the path does not exist.
TEST(SysfsHidBus, OpeningAMissingNodeFails) {
    SysfsHidBus bus;
    EXPECT_EQ(bus.Open("/nonexistent/hidraw0"), nullptr);
}

}  // namespace
}  // namespace marlo
