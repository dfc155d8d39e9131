/*
 * Tests the key test mode. KeysSending finds the used slots whose stored modifier and code match a
 * pressed value, and KeyTestLog turns that list into one line per key of the form KeyN (value),
 * each ending in CR LF, or a single line saying no key sends the value. The fixture gives several
 * slots known values before each test.
 */
#include <gtest/gtest.h>

#include "model/geometry.h"
#include "model/key_test_mode.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

class KeyTestMode : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyTable(table, kUnit);
        Give(2, 0x01, 0x3A);      // Key3: Ctrl+F1
        Give(4, 0x00, 0x5A);      // Key5: "(2)" on the keypad
        Give(6, 0x00, 0x3A);      // Key7: F1
        Give(9, 0x01, 0x3A);      // Key10: Ctrl+F1 as well
        Give(11, 0x00, 0x95);     // Key12: "B"
        Give(13, 0x0F, 0x04);     // Key14: Win+Alt+Shift+Ctrl+a
        Give(15, 0x00, 0x00);     // Key16: no key value
        table[20].Modify = 0x00;  // a free slot with a value from before it was cleared
        table[20].Keycode = 0x3A;
    }
    void Give(int slot, uint8_t modify, uint8_t code) {
        // Each key is 2 mm wide at x = 2 x slot mm, so keys touch at most and every given slot
        // counts as used.
        SetKeyRect(table[slot], kUnit, slot * 2, 0, 2, 2);
        table[slot].Modify = modify;
        table[slot].Keycode = code;
    }
    KeyTable table;
};

TEST_F(KeyTestMode, PressLightsTheUsedKeysWithThatValueAndNamesThem) {
    struct Case {
        KeyPress press;
        std::vector<int> slots;
        const char* log;
    };
    // Ctrl is 0x01, Shift 0x02, and 0x0F sets all four modifiers. A press that matches nothing
    // still gets one line, and free slot 20 is never lit for F1.
    const Case cases[] = {
        {{0x01, 0x3A}, {2, 9}, "Key3 (Ctrl+F1)\r\nKey10 (Ctrl+F1)\r\n"},
        {{0x00, 0x3A}, {6}, "Key7 (F1)\r\n"},
        {{0x02, 0x3A}, {}, "No key sends Shift+F1\r\n"},
        {{0x00, 0x5A}, {4}, "Key5 ((2))\r\n"},
        {{0x00, 0x1F}, {}, "No key sends 2@\r\n"},
        {{0x0F, 0x04}, {13}, "Key14 (Win+Alt+Shift+Ctrl+a)\r\n"},
        {{0x02, 0x05}, {11}, "Key12 (Shift+b)\r\n"},  // "B" is typed as Shift+b
        {{0x00, 0x05}, {}, "No key sends b\r\n"},
        {{0x03, 0x05}, {}, "No key sends Shift+Ctrl+b\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        const std::vector<int> slots = KeysSending(table, c.press);
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(KeyTestLog(table, slots, c.press), c.log);
    }
}

TEST_F(KeyTestMode, LogNamesTheKeyByItsIndexNotItsLabel) {
    table[6].Index = 42;
    table[6].Label = "Tea";
    EXPECT_EQ(KeyTestLog(table, KeysSending(table, {0x00, 0x3A}), {0x00, 0x3A}), "Key42 (F1)\r\n");
}

TEST_F(KeyTestMode, HighModifierBitsOfAKeyDoNotHideIt) {
    // 0x81 keeps the Ctrl bit 0x01 plus a high bit; the key still matches a plain Ctrl+F1 press.
    table[2].Modify = 0x81;
    EXPECT_EQ(KeysSending(table, {0x01, 0x3A}), (std::vector<int>{2, 9}));
}

TEST_F(KeyTestMode, CodeZeroMatchesNothing) {
    EXPECT_TRUE(KeysSending(table, {0x00, 0x00}).empty());
}

}  // namespace
}  // namespace marlo
