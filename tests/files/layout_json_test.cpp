/*
 * Tests the JSON form of a whole layout. LayoutToJson writes a table and settings, and
 * LayoutFromJson parses text against a Scale into a JsonLayoutResult holding Ok, the table, the
 * settings and an error. The error names the first problem with a path made of field names and
 * array indexes, such as keys[1].Modify. Keys and fields missing from the text keep their reset
 * values. The Used field is written but ignored when reading.
 */
#include <gtest/gtest.h>

#include "files/layout_json.h"
#include "model/geometry.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

KeyTable ChangedLayout() {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    // Slot 3 has every stored field changed, all the font fields included, so the round trip
    // checks each of them.
    KeyInfo& k = table[3];
    k.Index = 44;
    k.Label = "\xE6\x94\xB6\xE9\x93\xB6 & Co";  // 收银 & Co
    k.LabelAlign = "BottomRight";
    k.FillColor = 0x00FF8040;
    k.FontColor = 0x123456;
    k.BorderColor = 0xABCDEF;
    k.BorderThickness = 3;
    k.RoundCornerRadius = 9;
    k.Image = "/home/tills/\xC3\xA9t\xC3\xA9.png";
    k.Font.lfHeight = -20;
    k.Font.lfWidth = 7;
    k.Font.lfEscapement = 1;
    k.Font.lfOrientation = 2;
    k.Font.lfWeight = 700;
    k.Font.lfItalic = 1;
    k.Font.lfUnderline = 1;
    k.Font.lfStrikeOut = 1;
    k.Font.lfCharSet = 134;
    k.Font.lfOutPrecision = 4;
    k.Font.lfClipPrecision = 5;
    k.Font.lfQuality = 6;
    k.Font.lfPitchAndFamily = 0x31;
    k.Font.lfFaceName = "DejaVu Sans";
    k.KeycodeName = "Shift+Ctrl+F5";
    k.Modify = 0x03;
    k.Keycode = 0x3E;
    k.BeepPitch = 9;
    k.BeepDuration = 0;
    SetKeyRect(k, kUnit, 10, 20, 30, 15);
    // Slot 59, the last slot, gets only a rectangle.
    SetKeyRect(table[59], kUnit, 0, 0, 4, 4);
    return table;
}

TEST(LayoutJson, RoundTripKeepsEveryField) {
    const KeyTable table = ChangedLayout();
    KeyboardSettings settings;
    settings.TouchDelay = 7;
    settings.TouchSensitivity = 2;
    settings.BackgroundImage = "bg.jpg";
    settings.BackgroundColor = 0xC0FFEE;
    settings.ShowGrid = 0;

    const std::string text = LayoutToJson(table, settings);
    const JsonLayoutResult back = LayoutFromJson(text, kUnit);
    ASSERT_TRUE(back.Ok) << back.error;
    EXPECT_EQ(back.settings, settings);
    EXPECT_EQ(back.table, table);
    // The written text marks a used key with "Used": true, with a space after the colon.
    EXPECT_NE(text.find("\"Used\": true"), std::string::npos);
}

TEST(LayoutJson, ReportsTheFirstProblemWithItsPath) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Number limits follow each field's type: 0..255 for byte fields, the signed 32-bit range for
    // TouchDelay, and 0..4294967295 for colours. Slots must lie in 0..59 and be given once, and
    // face names hold at most 31 characters.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "(top): expected an object"},
        {R"({"keys": [{"slot": 3, "Width": "10"}]})", "keys[0].Width: expected an integer"},
        {R"({"keys": [{"slot": 0}, {"slot": 1, "Modify": 256}]})",
         "keys[1].Modify: out of range 0..255"},
        {R"({"keys": [{"slot": 60}]})", "keys[0].slot: out of range 0..59"},
        {R"({"keys": [{"X": 1}]})", "keys[0].slot: missing"},
        {R"({"keys": [{"slot": 1}, {"slot": 1}]})", "keys[1].slot: slot 1 given twice"},
        {R"({"keys": [{"slot": 1, "Widht": 5}]})", "keys[0].Widht: unknown field"},
        {R"({"keys": [{"slot": 1, "Font": {"lfItalic": -1}}]})",
         "keys[0].Font.lfItalic: out of range 0..255"},
        {R"({"keys": [{"slot": 1, "Font": {"lfFaceName": "0123456789012345678901234567890123"}}]})",
         "keys[0].Font.lfFaceName: longer than 31 characters"},
        {R"({"settings": {"TouchDelay": 2147483648}})",
         "settings.TouchDelay: out of range -2147483648..2147483647"},
        {R"({"settings": {"ShowGrid": true}})", "settings.ShowGrid: expected an integer"},
        {R"({"settings": [], "keys": []})", "settings: expected an object"},
        {R"({"keys": {}})", "keys: expected an array"},
        {R"({"extra": 1})", "extra: unknown field"},
        {R"({"keys": [{"slot": 0, "FillColor": 4294967296}]})",
         "keys[0].FillColor: out of range 0..4294967295"},
    };
    for (const Case& c : cases) {
        // Each text must fail, and the error must match exactly, path included.
        const JsonLayoutResult r = LayoutFromJson(c.json, kUnit);
        EXPECT_FALSE(r.Ok) << c.json;
        EXPECT_EQ(r.error, c.error) << c.json;
    }
}

TEST(LayoutJson, MissingFieldsAndSlotsTakeResetValues) {
    const JsonLayoutResult r = LayoutFromJson(
        R"({"keys": [{"slot": 5, "X": 1, "Y": 2, "Width": 10, "Height": 6, "Used": false}]})",
        kUnit);
    ASSERT_TRUE(r.Ok) << r.error;
    EXPECT_EQ(r.settings, KeyboardSettings{});
    // Slot 5's reset label is Key6, since names count from one.
    EXPECT_EQ(r.table[5].Label, "Key6");
    // The edges x 1, y 2, right 11 and bottom 8 come out six times larger under kUnit, as 6, 12,
    // 66 and 48.
    EXPECT_EQ(r.table[5].AreaRect, (Rect{6, 12, 66, 48})) << "Used is output only";
    // The one given key counts as used although its Used field says false.
    EXPECT_EQ(CountUsedKeys(r.table), 1);
}

}  // namespace
}  // namespace marlo
