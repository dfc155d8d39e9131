/*
 * Drives ApplyPropertyEdit, which takes a PropertyEdit naming a property row by data id together
 * with its text, colour or font. It writes the value into the selected key of a KeyTable or into
 * KeyboardSettings and returns a PropertyEditResult. That result tells whether the edit applied,
 * what text to write back when the stored value differs from the typed one, which other rows
 * changed, and any refusal message. The fixture places key 2 at 10,10, sized 20 by 20, and selects
 * only it. Key-code edits may call a CombinationPrompt, which returns a combination, or nothing
 * when cancelled.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/key_table.h"
#include "model/key_value.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"
#include "properties/grid_data_ids.h"
#include "properties/property_edit.h"

namespace marlo {
namespace {

// Scale shared by the fixture and every edit; the rectangle limits checked below follow from it.
const Scale kUnit = ComputeScale(1150, 698);
// Expected write-back when the typed text is kept as it was typed.
const std::optional<std::string> kNoCorrection;

// Rectangle in the units SetKeyRect takes: left, top, width, height.
struct MmRect {
    int32_t x, y, w, h;
};

class PropertyEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyTable(keys, kUnit);
        SetKeyRect(keys[2], kUnit, 10, 10, 20, 20);
        keys.Selection = KeySelection::Only(2);
    }

    // Slot 2 is the only selected key, so every key row edit lands here.
    KeyInfo& Selected() { return keys[2]; }

    // Sends a text edit through the same table, settings and scale each test uses, so changes show
    // on the fixture's fields afterwards.
    PropertyEditResult Apply(int dataId, const std::string& text,
                             const CombinationPrompt& prompt = nullptr) {
        PropertyEdit edit;
        edit.DataId = dataId;
        edit.Text = text;
        return ApplyPropertyEdit({keys, settings, kUnit}, edit, prompt);
    }

    KeyTable keys;
    KeyboardSettings settings;
};

TEST_F(PropertyEditTest, NumberRowsAreHeldInRangeAndCorrectionsWrittenBack) {
    const struct {
        int dataId;
        const char* text;
        int32_t stored;
        std::optional<std::string> writeBack;
    } cases[] = {
        {kIdTouchDelay, "0", 1, "1"},
        {kIdTouchDelay, "25", 10, "10"},
        {kIdTouchDelay, "007", 7, kNoCorrection},
        {kIdTouchDelay, "", 1, "1"},
        {kIdTouchSensitivity, "10", 10, kNoCorrection},
        {kIdTouchSensitivity, "11", 10, "10"},
        {kIdBeepPitch, "0", 1, "1"},
        {kIdBeepPitch, "99999999999", 10, "10"},
        {kIdBeepPitch, "8", 8, kNoCorrection},
        {kIdBeepDuration, "0", 0, kNoCorrection},
        {kIdBeepDuration, "11", 10, "10"},
        {kIdBorderThickness, "80", 77, "77"},
        {kIdBorderThickness, "-3", 0, "0"},
        {kIdBorderThickness, "5mm", 5, kNoCorrection},
        {kIdBorderThickness, "abc", 0, kNoCorrection},
        // The radius is always written back, so the row shows what was stored.
        {kIdRoundCornerRadius, "12px", 12, "12"},
        {kIdRoundCornerRadius, "500", 500, "500"},
        {kIdRoundCornerRadius, "-4", 0, "0"},
        {kIdRoundCornerRadius, "abc", 0, "0"},
    };
    // Each row stores the leading number of the text held to its range; touch delay "25" gives 10
    // and writes "10" back. Text is written back only when clamping changed the value, so "007",
    // "5mm" and "abc" for the border stay as typed. Empty text parses as 0 and is raised to 1 for
    // the touch delay.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dataId << " \"" << c.text << '"');
        const PropertyEditResult result = Apply(c.dataId, c.text);
        EXPECT_EQ(result.CorrectedText, c.writeBack);
        EXPECT_TRUE(result.Applied);
        // Picks the field the row writes: touch rows go to settings, the other rows to the
        // selected key.
        const int32_t stored = c.dataId == kIdTouchDelay         ? settings.TouchDelay
                               : c.dataId == kIdTouchSensitivity ? settings.TouchSensitivity
                               : c.dataId == kIdBeepPitch        ? Selected().BeepPitch
                               : c.dataId == kIdBeepDuration     ? Selected().BeepDuration
                               : c.dataId == kIdBorderThickness  ? Selected().BorderThickness
                                                                 : Selected().RoundCornerRadius;
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(PropertyEditTest, RectangleRowsKeepTheKeyOnTheSurface) {
    const struct {
        MmRect start;
        int dataId;
        const char* text;
        MmRect end;
        std::optional<std::string> writeBack;
    } cases[] = {
        {{5, 5, 20, 10}, kIdX, "170", {161, 5, 20, 10}, "161"},
        {{5, 5, 20, 10}, kIdX, "161", {161, 5, 20, 10}, kNoCorrection},
        {{5, 5, 20, 10}, kIdX, "0", {0, 5, 20, 10}, kNoCorrection},
        {{5, 5, 20, 10}, kIdY, "65", {5, 59, 20, 10}, "59"},
        {{5, 5, 20, 10}, kIdY, "3x", {5, 3, 20, 10}, kNoCorrection},
        // The right edge wins over the minimum size.
        {{177, 5, 4, 4}, kIdWidth, "10", {177, 5, 4, 4}, "4"},
        {{179, 5, 2, 4}, kIdWidth, "10", {179, 5, 2, 4}, "2"},
        {{10, 5, 20, 10}, kIdWidth, "2", {10, 5, 4, 10}, "4"},
        {{10, 5, 20, 10}, kIdWidth, "171", {10, 5, 171, 10}, kNoCorrection},
        {{5, 60, 4, 4}, kIdHeight, "20", {5, 60, 4, 9}, "9"},
        {{5, 10, 4, 4}, kIdHeight, "", {5, 10, 4, 4}, "4"},
        // Huge typed numbers are held at the edge instead of wrapping around.
        {{5, 5, 20, 10}, kIdX, "99999999999", {161, 5, 20, 10}, "161"},
        {{5, 5, 20, 10}, kIdHeight, "2147483647", {5, 5, 20, 64}, "64"},
    };
    // A 20-wide key moved to x 170 is held at 161, keeping its right edge at 181. A height of 20
    // at top 60 is cut to 9, and 2147483647 at top 5 to 64, so the bottom stays at 69. A width
    // below 4 is raised to 4 unless the right edge leaves less room, as for the 2-wide key at 179.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dataId << " \"" << c.text << '"');
        SetKeyRect(Selected(), kUnit, c.start.x, c.start.y, c.start.w, c.start.h);
        const PropertyEditResult result = Apply(c.dataId, c.text);
        EXPECT_EQ(result.CorrectedText, c.writeBack);
        EXPECT_TRUE(result.Applied);
        // The expected key starts as a copy, so comparing whole keys requires everything
        // SetKeyRect sets to match, not only X, Y, Width and Height.
        KeyInfo expected = Selected();
        SetKeyRect(expected, kUnit, c.end.x, c.end.y, c.end.w, c.end.h);
        EXPECT_EQ(Selected(), expected) << "x " << Selected().X << " y " << Selected().Y << " w "
                                        << Selected().Width << " h " << Selected().Height;
    }
}

TEST_F(PropertyEditTest, TextAndColourRowsAreStoredAsGiven) {
    EXPECT_EQ(Apply(kIdKeyLabel, "Total").CorrectedText, kNoCorrection);
    EXPECT_EQ(Selected().Label, "Total");
    Apply(kIdKeyLabelAlign, "BottomRight");
    EXPECT_EQ(Selected().LabelAlign, "BottomRight");
    Apply(kIdBackgroundImage, "/tmp/no such.png");
    EXPECT_EQ(settings.BackgroundImage, "/tmp/no such.png");

    // One edit is reused for all four colour rows; only DataId and Color change, and each pointer
    // names the key or settings field that id must write.
    PropertyEdit colour;
    const struct {
        int dataId;
        Colour* field;
    } colourRows[] = {
        {kIdFillColor, &Selected().FillColor},
        {kIdFontColor, &Selected().FontColor},
        {kIdBorderColor, &Selected().BorderColor},
        {kIdBackgroundColor, &settings.BackgroundColor},
    };
    for (const auto& row : colourRows) {
        colour.DataId = row.dataId;
        colour.Color = 0x123456;
        EXPECT_TRUE(ApplyPropertyEdit({keys, settings, kUnit}, colour, nullptr).Applied);
        EXPECT_EQ(*row.field, 0x123456u) << std::hex << row.dataId;
    }
}

TEST_F(PropertyEditTest, FontRowStoresTheWholeRecordWithTheFaceNameCut) {
    PropertyEdit edit;
    edit.DataId = kIdFont;
    edit.Font.lfHeight = -20;
    edit.Font.lfWeight = 700;
    edit.Font.lfItalic = 1;
    // A 40-character face name is stored cut to 31 characters, while height, weight and italic
    // pass through unchanged.
    edit.Font.lfFaceName = std::string(40, 'F');
    ApplyPropertyEdit({keys, settings, kUnit}, edit, nullptr);
    EXPECT_EQ(Selected().Font.lfHeight, -20);
    EXPECT_EQ(Selected().Font.lfWeight, 700);
    EXPECT_EQ(Selected().Font.lfItalic, 1);
    EXPECT_EQ(Selected().Font.lfFaceName, std::string(31, 'F'));
}

TEST_F(PropertyEditTest, ShowGridIsOnOnlyForExactlyTrue) {
    // Only the exact lowercase "true" turns the grid on; other case, a trailing blank or empty
    // text all store 0.
    for (const char* text : {"false", "True", "TRUE", "", "true "}) {
        settings.ShowGrid = 1;
        Apply(kIdShowGrid, text);
        EXPECT_EQ(settings.ShowGrid, 0) << '"' << text << '"';
    }
    Apply(kIdShowGrid, "true");
    EXPECT_EQ(settings.ShowGrid, 1);
}

TEST_F(PropertyEditTest, ImageReplacesTheLabel) {
    const PropertyEditResult result = Apply(kIdImage, "/pics/coffee.png");
    EXPECT_EQ(Selected().Image, "/pics/coffee.png");
    EXPECT_EQ(Selected().Label, "");
    EXPECT_EQ(result.CorrectedText, kNoCorrection);
}

// Rows besides the edited one whose value the edit changed are reported with their new value;
// the edited row itself follows its own write-back rule.
TEST_F(PropertyEditTest, EditsReportTheOtherRowsTheyChanged) {
    // A default RowValue stands for the cleared label reported when an image edit empties it.
    RowValue emptyText;
    const struct {
        const char* label;  // the key's label before the edit
        int dataId;
        const char* text;
        std::vector<RowUpdate> otherRows;
    } cases[] = {
        {"Espresso", kIdImage, "/pics/coffee.png", {{kIdKeyLabel, emptyText}}},
        {"Espresso", kIdImage, "", {{kIdKeyLabel, emptyText}}},
        {"", kIdImage, "/pics/coffee.png", {}},
        {"Espresso", kIdKeyLabel, "Latte", {}},
        {"Espresso", kIdX, "170", {}},
        {"Espresso", kIdWidth, "2", {}},
        {"Espresso", kIdBorderThickness, "80", {}},
        {"Espresso", kIdKeyCode, "F1", {}},
        {"Espresso", kIdTouchDelay, "25", {}},
        {"Espresso", kIdShowGrid, "false", {}},
    };
    // The label is reset before each case, so an image edit reports the label row only when the
    // label held text before. Setting an empty image still clears a non-empty label.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dataId << " \"" << c.text << '"');
        Selected().Label = c.label;
        EXPECT_EQ(Apply(c.dataId, c.text).OtherRows, c.otherRows);
    }
    // A cancelled combination changes nothing, so no other row.
    EXPECT_EQ(
        Apply(kIdKeyCode, "shortcut key", [] { return std::optional<KeyCombination>{}; }).OtherRows,
        std::vector<RowUpdate>{});
}

TEST_F(PropertyEditTest, KeyCodeNamesGoThroughTheCatalogue) {
    // Modifiers are set first to show that a single-key name clears them.
    Selected().Modify = 0x03;
    Apply(kIdKeyCode, "F1");
    EXPECT_EQ(Selected().KeycodeName, "F1");
    EXPECT_EQ(Selected().Modify, 0);
    EXPECT_EQ(Selected().Keycode, 0x3A);

    // A typed text no key has is refused: the key keeps its value and the row shows it again.
    const PropertyEditResult refused = Apply(kIdKeyCode, "not a key");
    EXPECT_EQ(Selected().KeycodeName, "F1");
    EXPECT_EQ(Selected().Keycode, 0x3A);
    EXPECT_EQ(refused.CorrectedText, "F1");
    EXPECT_EQ(refused.Refusal, "no key is named \"not a key\"");
    EXPECT_TRUE(refused.Applied);
}

TEST_F(PropertyEditTest, KeyCodeTakesACombinationTypedAsText) {
    const struct {
        const char* typed;
        const char* stored;
        std::optional<std::string> writeBack;
    } cases[] = {
        {"Ctrl+F1", "Ctrl+F1", kNoCorrection},
        {"ctrl+shift+f1", "Shift+Ctrl+F1", "Shift+Ctrl+F1"},
        {"f5", "F5", "F5"},
        {"", "", kNoCorrection},
    };
    // Typed combinations are stored under their canonical label, with the modifiers in label order
    // and the key in its list case. The text is written back only when that label differs from
    // what was typed, and KeyValueText of the key agrees with the stored name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const PropertyEditResult result = Apply(kIdKeyCode, c.typed);
        EXPECT_EQ(Selected().KeycodeName, c.stored);
        EXPECT_EQ(KeyValueText(KeyValueOf(Selected())), c.stored);
        EXPECT_EQ(result.CorrectedText, c.writeBack);
        EXPECT_FALSE(result.Refusal);
    }
}

TEST_F(PropertyEditTest, ShortcutKeyStoresTheCombinationOnOk) {
    // Counts prompt calls: the text "shortcut key" must ask exactly once.
    int asked = 0;
    const PropertyEditResult result = Apply(kIdKeyCode, "shortcut key", [&] {
        ++asked;
        // Modifier bits 0x03 with key code 0x3E come back labelled Shift+Ctrl+F5, which becomes
        // both the stored name and the write-back.
        return std::optional<KeyCombination>{{0x03, 0x3E}};
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Selected().KeycodeName, "Shift+Ctrl+F5");
    EXPECT_EQ(Selected().Modify, 0x03);
    EXPECT_EQ(Selected().Keycode, 0x3E);
    EXPECT_EQ(result.CorrectedText, "Shift+Ctrl+F5");
    EXPECT_TRUE(result.Applied);
}

TEST_F(PropertyEditTest, ShortcutKeyCancelledKeepsTheKeyValueAndRestoresTheRow) {
    // Cancelling leaves the name, modifiers and code as they were, and writes the previous name
    // back, even when it is empty.
    for (const char* previous : {"", "Alt+Ctrl+a"}) {
        Selected().KeycodeName = previous;
        Selected().Modify = 0x05;
        Selected().Keycode = 0x04;
        const PropertyEditResult result =
            Apply(kIdKeyCode, "shortcut key", [] { return std::optional<KeyCombination>{}; });
        EXPECT_EQ(Selected().KeycodeName, previous);
        EXPECT_EQ(Selected().Modify, 0x05);
        EXPECT_EQ(Selected().Keycode, 0x04);
        EXPECT_EQ(result.CorrectedText, previous);
        EXPECT_TRUE(result.Applied);
    }
}

TEST_F(PropertyEditTest, KeyRowsAreIgnoredWithoutASelection) {
    keys.Selection.Clear();
    const KeyTable before = keys;
    // With nothing selected, key rows report not applied and give no write-back. The prompt is
    // never called, even for a key-code edit carrying the prompt text, and the table must still
    // equal its copy.
    bool asked = false;
    for (int dataId : {kIdKeyLabel, kIdImage, kIdX, kIdHeight, kIdKeyCode, kIdBeepDuration}) {
        const PropertyEditResult result = Apply(dataId, "shortcut key", [&] {
            asked = true;
            return std::optional<KeyCombination>{};
        });
        EXPECT_FALSE(result.Applied) << std::hex << dataId;
        EXPECT_EQ(result.CorrectedText, kNoCorrection);
    }
    EXPECT_FALSE(asked);
    EXPECT_EQ(keys, before);

    // Settings rows still apply.
    EXPECT_TRUE(Apply(kIdTouchDelay, "4").Applied);
    EXPECT_EQ(settings.TouchDelay, 4);
}

TEST_F(PropertyEditTest, UnknownRowsChangeNothingYetCountAsApplied) {
    const KeyTable keysBefore = keys;
    const KeyboardSettings settingsBefore = settings;
    // Id 0, kIdKeyIndex and two other ids change neither table nor settings, yet report applied
    // with no write-back.
    for (int dataId : {0, int{kIdKeyIndex}, 0x1FF, 0x2FF}) {
        const PropertyEditResult result = Apply(dataId, "3");
        EXPECT_TRUE(result.Applied) << std::hex << dataId;
        EXPECT_EQ(result.CorrectedText, kNoCorrection);
    }
    EXPECT_EQ(keys, keysBefore);
    EXPECT_EQ(settings, settingsBefore);
}

}  // namespace
}  // namespace marlo
