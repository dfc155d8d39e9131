/*
 * Tests how a pressed key becomes a key test. TranslatePressedKey turns a key with its modifiers
 * into the catalogue's modifier bits and code, and KeyPressText names the result. IsKeyTestToggle
 * recognises Ctrl+T. TestPressedKey finds the table slots that send a press and the log line for
 * it. A fixture table with four coded keys lets the lit slots and the log be checked.
 */
#include "app/key_test_input.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "model/geometry.h"

namespace marlo {
namespace {

// One scale, from the 1150 x 698 client, for every key rectangle the fixture sets.
const Scale kUnit = ComputeScale(1150, 698);

// Modifiers in the order ctrl, shift, alt, win; each is off unless given.
PressedKey Press(int keyCode, bool ctrl = false, bool shift = false, bool alt = false,
                 bool win = false) {
    return {keyCode, ctrl, shift, alt, win};
}

TEST(TranslatePressedKey, GivesTheCataloguesCodeAndTheModifierBits) {
    struct Case {
        PressedKey key;
        uint8_t modify;
        uint8_t code;
        const char* text;
    };
    // The modifier bits are Ctrl 0x01, Shift 0x02, Alt 0x04 and Win 0x08, so all four give 0x0F,
    // and the text names them from Win down to Ctrl. A letter gives the same code in either case.
    // A shifted symbol gives its unshifted key's code with Shift set. Keypad keys give the same
    // code with Num Lock on or off. A modifier key pressed alone is its own code with no bits.
    const Case cases[] = {
        {Press('A'), 0x00, 0x04, "a"},
        {Press('a'), 0x00, 0x04, "a"},
        {Press('Z', false, true), 0x02, 0x1D, "Shift+z"},
        {Press('1'), 0x00, 0x1E, "1!"},
        {Press('!', false, true), 0x02, 0x1E, "Shift+1!"},
        {Press('0'), 0x00, 0x27, "0)"},
        {Press('/', false, true), 0x02, 0x38, "Shift+/?"},
        {Press('\''), 0x00, 0x34, "'\""},
        {Press('`'), 0x00, 0x35, "`~"},
        {Press(WXK_F1, true), 0x01, 0x3A, "Ctrl+F1"},
        {Press(WXK_F12, true, true, true, true), 0x0F, 0x45, "Win+Alt+Shift+Ctrl+F12"},
        {Press(WXK_RETURN), 0x00, 0x28, "Enter"},
        {Press(WXK_ESCAPE), 0x00, 0x29, "Esc"},
        {Press(WXK_SPACE), 0x00, 0x2C, "Space"},
        {Press(WXK_DELETE), 0x00, 0x4C, "Del"},
        {Press(WXK_LEFT), 0x00, 0x50, "Left"},
        {Press(WXK_UP, false, false, true), 0x04, 0x52, "Alt+Up"},
        {Press(WXK_NUMPAD1), 0x00, 0x59, "(1)"},
        {Press(WXK_NUMPAD9), 0x00, 0x61, "(9)"},
        {Press(WXK_NUMPAD0), 0x00, 0x62, "(0)"},
        {Press(WXK_NUMPAD_END), 0x00, 0x59, "(1)"},  // Num Lock off
        {Press(WXK_NUMPAD_INSERT), 0x00, 0x62, "(0)"},
        {Press(WXK_NUMPAD_DELETE), 0x00, 0x63, "(Del)"},
        {Press(WXK_NUMPAD_DECIMAL), 0x00, 0x63, "(Del)"},
        {Press(WXK_NUMPAD_ENTER), 0x00, 0x58, "(Enter)"},
        {Press(WXK_NUMPAD_ADD), 0x00, 0x57, "(+)"},
        {Press(WXK_NUMPAD_DIVIDE), 0x00, 0x54, "(/)"},
        {Press(WXK_ADD), 0x00, 0x57, "(+)"},  // the keypad's key under its main-block name
        {Press(WXK_WINDOWS_MENU), 0x00, 0x65, "App"},
        {Press(WXK_CONTROL, true), 0x00, 0xE0, "Ctrl_L"},  // the modifier itself
        {Press(WXK_SHIFT, false, true), 0x00, 0xE1, "Shift_L"},
        {Press(WXK_WINDOWS_RIGHT, false, false, false, true), 0x00, 0xE7, "Win_R"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<KeyPress> press = TranslatePressedKey(c.key);
        // ASSERT ends the whole test at the first key that gives nothing, so press is never read
        // empty.
        ASSERT_TRUE(press.has_value());
        EXPECT_EQ(press->Modify, c.modify);
        EXPECT_EQ(press->Keycode, c.code);
        EXPECT_EQ(KeyPressText(*press), c.text);
    }
}

TEST(TranslatePressedKey, KeysTheCatalogueCannotNameGiveNothing) {
    // Zero, F13, a media key and a non-ASCII character have no catalogue code.
    for (const int keyCode : {0, int{WXK_F13}, int{WXK_MEDIA_PLAY_PAUSE}, 0x00E9 /* é */}) {
        SCOPED_TRACE(keyCode);
        EXPECT_FALSE(TranslatePressedKey(Press(keyCode)).has_value());
    }
}

// Ctrl must be the only modifier: T alone, Ctrl+Shift+T and Ctrl with another letter do not count.
TEST(KeyTestToggle, OnlyCtrlTAlone) {
    EXPECT_TRUE(IsKeyTestToggle(Press('T', true)));
    EXPECT_FALSE(IsKeyTestToggle(Press('T')));
    EXPECT_FALSE(IsKeyTestToggle(Press('T', true, true)));
    EXPECT_FALSE(IsKeyTestToggle(Press('R', true)));
}

class TestPressedKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts from a reset table with four keys given codes; slots 3 and 5 are the
        // right and left Ctrl.
        ResetKeyTable(table, kUnit);
        Give(2, 0x01, 0x3A);  // Ctrl+F1
        Give(3, 0x00, 0xE4);  // Ctrl_R
        Give(5, 0x00, 0xE0);  // Ctrl_L
        Give(8, 0x00, 0x59);  // (1)
    }
    void Give(int slot, uint8_t modify, uint8_t code) {
        // Each key is 3 x 3 at x = slot × 3 in one row, so the four do not overlap.
        SetKeyRect(table[slot], kUnit, slot * 3, 0, 3, 3);
        table[slot].Modify = modify;
        table[slot].Keycode = code;
    }
    KeyTable table;
};

TEST_F(TestPressedKeyTest, KeyWithAValueLightsItsKeysOrSaysNoKeySendsIt) {
    // The log names a key by its slot plus one (slot 2 is Key3), then the press's text, ending in
    // CRLF.
    KeyTestStep step = TestPressedKey(table, Press(WXK_F1, true));
    EXPECT_EQ(step.LitSlots, std::vector<int>{2});
    EXPECT_EQ(step.Log, "Key3 (Ctrl+F1)\r\n");

    // The Num Lock off End key still finds the "(1)" key in slot 8.
    step = TestPressedKey(table, Press(WXK_NUMPAD_END));
    EXPECT_EQ(step.LitSlots, std::vector<int>{8});

    // A press the catalogue can name but no key sends is logged as such; one it cannot name (F13)
    // logs nothing at all.
    step = TestPressedKey(table, Press(WXK_F2, true));
    EXPECT_TRUE(step.LitSlots.empty());
    EXPECT_EQ(step.Log, "No key sends Ctrl+F2\r\n");

    step = TestPressedKey(table, Press(WXK_F13));
    EXPECT_TRUE(step.LitSlots.empty());
    EXPECT_EQ(step.Log, "");
}

TEST_F(TestPressedKeyTest, ModifierKeyAloneLightsBothHandsKeysAndOtherwiseSaysNothing) {
    // Ctrl alone lights both Ctrl keys. LitSlots is in slot order, but the log lists the left key
    // (slot 5, Key6) before the right (slot 3, Key4).
    KeyTestStep step = TestPressedKey(table, Press(WXK_CONTROL, true));
    EXPECT_EQ(step.LitSlots, (std::vector<int>{3, 5}));
    EXPECT_EQ(step.Log, "Key6 (Ctrl_L)\r\nKey4 (Ctrl_R)\r\n");

    // The table has no Shift key, so Shift alone lights nothing and logs no line.
    step = TestPressedKey(table, Press(WXK_SHIFT, false, true));
    EXPECT_TRUE(step.LitSlots.empty());
    EXPECT_EQ(step.Log, "");
}

}  // namespace
}  // namespace marlo
