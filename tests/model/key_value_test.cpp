/*
 * Tests reading and writing key values as text. ParseKeyValueText accepts catalogue names and
 * Modifier+Key combinations regardless of case and spacing, and KeyValueText writes them back in
 * one fixed modifier order; refused text comes with a reason. It also covers SetKeyValue storing
 * the name beside the bytes, and the colour texts of ParseColourText and ColourHexText.
 */
#include "model/key_value.h"

#include <gtest/gtest.h>

#include "model/colour_text.h"
#include "model/keycode_catalogue.h"

namespace marlo {
namespace {

TEST(KeyValueText, ReadsNamesAndCombinationsInAnyModifierOrder) {
    const struct {
        const char* text;
        KeyValue value;
        const char* name;  // the name the key grid then shows
    } cases[] = {
        {"", {0, 0}, ""},
        {"   ", {0, 0}, ""},
        {"F5", {0, 0x3E}, "F5"},
        {" f5 ", {0, 0x3E}, "F5"},
        {"a", {0, 0x04}, "a"},
        {"A", {0, 0x94}, "A"},  // the capital is a key of its own
        {"del", {0, 0x4C}, "Del"},
        {"(Del)", {0, 0x63}, "(Del)"},
        {"Ctrl_L", {0, 0xE0}, "Ctrl_L"},
        {"+=", {0, 0x2E}, "+="},
        {"Ctrl+F1", {kModCtrl, 0x3A}, "Ctrl+F1"},
        {"Ctrl+Shift+F1", {kModCtrl | kModShift, 0x3A}, "Shift+Ctrl+F1"},
        {"shift+CTRL+f1", {kModCtrl | kModShift, 0x3A}, "Shift+Ctrl+F1"},
        {"Ctrl + Alt + (Enter)", {kModCtrl | kModAlt, 0x58}, "Alt+Ctrl+(Enter)"},
        {"Win+Alt+Shift+Ctrl+F12", {0x0F, 0x45}, "Win+Alt+Shift+Ctrl+F12"},
        {"Ctrl+Alt+A", {kModCtrl | kModAlt, 0x04}, "Alt+Ctrl+a"},  // combinations use "a"
        {"Ctrl++=", {kModCtrl, 0x2E}, "Ctrl++="},
        {"Alt+(+)", {kModAlt, 0x57}, "Alt+(+)"},
        {"Shift+7&", {kModShift, 0x24}, "Shift+7&"},
    };
    // Each text is read and then written back, so a case shows both what the parser accepts and
    // the name it normalises to: Ctrl+Shift+F1 becomes Shift+Ctrl+F1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const KeyValueParse parsed = ParseKeyValueText(c.text);
        ASSERT_TRUE(parsed.Value) << parsed.Reason;
        EXPECT_EQ(*parsed.Value, c.value);
        EXPECT_EQ(KeyValueText(*parsed.Value), c.name);
    }
}

TEST(KeyValueText, RefusesWhatNoKeyIsAndSaysWhy) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"F13", "no key is named \"F13\""},
        {"Ctrl+F13", "no key is named \"F13\""},
        {"Ctrl+", "\"Ctrl+\" names no key after the modifiers"},
        {"Ctrl+Shift+ ", "\"Ctrl+Shift+\" names no key after the modifiers"},
        {"shortcut key", "\"shortcut key\" is not a key value: choose a key or a combination"},
        {"Ctrl+Shift_L", "\"Shift_L\" cannot be combined with modifiers"},
        {"Ctrl+shortcut key", "\"shortcut key\" cannot be combined with modifiers"},
        {"Ctrl-F1", "no key is named \"Ctrl-F1\""},
    };
    // Modifiers with no key after them, a modifier key or shortcut key inside a combination, and
    // unknown names each get a reason of their own, and the reason text is compared exactly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const KeyValueParse parsed = ParseKeyValueText(c.text);
        EXPECT_FALSE(parsed.Value);
        EXPECT_EQ(parsed.Reason, c.reason);
    }
}

// Every name either list offers reads back as itself, so a value shown can always be typed.
TEST(KeyValueText, EveryListedNameReadsBackAsItself) {
    // Entry 0, shortcut key, is skipped because it is refused as a value. Every other catalogue
    // name must parse to modifier 0 and its own code, and every combination key must parse with
    // all four modifiers set (0x0F).
    for (const KeycodeEntry& entry : KeycodeCatalogue().subspan(1)) {
        const KeyValueParse parsed = ParseKeyValueText(entry.Name);
        ASSERT_TRUE(parsed.Value) << entry.Name;
        EXPECT_EQ(*parsed.Value, (KeyValue{0, entry.Code})) << entry.Name;
    }
    for (const KeycodeEntry& entry : ComboKeyTable()) {
        const std::string text = CombinationText(0x0F, entry.Code);
        const KeyValueParse parsed = ParseKeyValueText(text);
        ASSERT_TRUE(parsed.Value) << text;
        EXPECT_EQ(*parsed.Value, (KeyValue{0x0F, entry.Code})) << text;
    }
}

TEST(KeyValueText, SetKeyValueStoresTheNameWithTheBytes) {
    KeyInfo key;
    // Modify 0x03 is Ctrl plus Shift, stored with the name KeyValueText gives; the empty value
    // clears the name as well.
    SetKeyValue(key, {kModCtrl | kModShift, 0x3E});
    EXPECT_EQ(key.KeycodeName, "Shift+Ctrl+F5");
    EXPECT_EQ(key.Modify, 0x03);
    EXPECT_EQ(key.Keycode, 0x3E);
    SetKeyValue(key, {});
    EXPECT_EQ(key.KeycodeName, "");
    EXPECT_EQ(KeyValueOf(key), KeyValue{});
}

TEST(ColourText, HexAndDecimalForms) {
    EXPECT_EQ(ColourHexText(MakeColour(0x12, 0xAB, 0xEF)), "#12ABEF");
    EXPECT_EQ(ColourHexText(0), "#000000");
    const struct {
        const char* text;
        std::optional<Colour> colour;
    } cases[] = {
        {"#12ABEF", MakeColour(0x12, 0xAB, 0xEF)},
        {" #12abef ", MakeColour(0x12, 0xAB, 0xEF)},
        {"13882323", 0xD3D3D3},  // the stored 0x00BBGGRR as JSON writes it
        {"16777215", 0xFFFFFF},
        {"16777216", std::nullopt},
        {"#12ABE", std::nullopt},
        {"#12ABEG", std::nullopt},
        {"12AB", std::nullopt},
        {"red", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
    };
    // Decimal text must fit in 24 bits, 16777215 at most. Hex text needs exactly six hex digits
    // after #, and names such as red are refused.
    for (const auto& c : cases)
        EXPECT_EQ(ParseColourText(c.text), c.colour) << c.text;
}

}  // namespace
}  // namespace marlo
