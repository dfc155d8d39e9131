/*
 * Holds the property grids' row tables as constants and maps each row's data id to its choice
 * options and values. SettingsGridRows and KeyGridRows give the rows in display order, and
 * GroupsOf derives their groups. RowOptions fills choice rows. SettingsRowValue and
 * KeyRowBuiltValue give the values rows are built with, and KeyRowRefreshedValue gives what a key
 * refresh writes at each KeyGridRefreshOrder position. The data id is the only link between a
 * table entry, the value switches and the refresh order, so a row's id must be kept the same
 * across all of them.
 */
#include "properties/grid_rows.h"

#include <algorithm>
#include <array>

#include "model/keycode_catalogue.h"
#include "model/user_text.h"
#include "properties/grid_data_ids.h"
#include "properties/number_text.h"

namespace marlo {
namespace {

// Translators: a row's description under the grid, in Chinese: "This is the description part".
constexpr std::string_view kPlainDescription = TrNoop("这是描述部分");
// Shared by both picture rows, the sheet's background image and a key's image.
constexpr std::string_view kImageDescription = TrNoop("Specifies the dialog png");
// Translators: a row's description under the grid, in Chinese: "Sets the window's default font".
constexpr std::string_view kFontDescription = TrNoop("指定窗口的默认字体");

// GroupsOf compares group strings by value, so rows land in one group only when they carry the
// same text; these constants keep that text identical.
constexpr std::string_view kKeyboardGroup = TrNoop("Keyboard");
constexpr std::string_view kLegendSheetGroup = TrNoop("Legend Sheet");
constexpr std::string_view kKeyLegendGroup = TrNoop("Key Legend");
constexpr std::string_view kKeyRectGroup = TrNoop("Key Rect (mm)");
constexpr std::string_view kKeyValueGroup = TrNoop("Key Value");

// Two Keyboard rows, then three Legend Sheet rows, so GroupsOf gives {Keyboard, Legend Sheet}.
// Only the two touch rows are limited to digits.
constexpr std::array<GridRowSpec, 5> kSettingsRows = {{
    {kKeyboardGroup, TrNoop("Touch delay"), RowKind::Text, true, kDigitChars, kPlainDescription,
     kIdTouchDelay},
    {kKeyboardGroup, TrNoop("Touch sensitivity"), RowKind::Text, true, kDigitChars,
     kPlainDescription, kIdTouchSensitivity},
    {kLegendSheetGroup, TrNoop("Background image"), RowKind::File, true, "", kImageDescription,
     kIdBackgroundImage},
    {kLegendSheetGroup, TrNoop("Background color"), RowKind::Colour, false, "", "",
     kIdBackgroundColor},
    {kLegendSheetGroup, TrNoop("Show grid"), RowKind::Choice, false, "", "", kIdShowGrid},
}};

// Group positions are Key Legend 0, Key Rect 1 and Key Value 2, by first appearance. The font row
// is position 5 of Key Legend. kRefreshOrder's pairs count on this exact order, so inserting or
// moving a row here means renumbering them. Key index takes digits but is not editable.
constexpr std::array<GridRowSpec, 17> kKeyRows = {{
    {kKeyLegendGroup, TrNoop("Key index"), RowKind::Text, false, kDigitChars, kPlainDescription,
     kIdKeyIndex},
    {kKeyLegendGroup, TrNoop("Key label"), RowKind::Text, true, "", kPlainDescription, kIdKeyLabel},
    {kKeyLegendGroup, TrNoop("Key label align"), RowKind::Choice, false, "", kPlainDescription,
     kIdKeyLabelAlign},
    {kKeyLegendGroup, TrNoop("Fill Color"), RowKind::Colour, false, "", "", kIdFillColor},
    {kKeyLegendGroup, TrNoop("Font Color"), RowKind::Colour, false, "", "", kIdFontColor},
    {kKeyLegendGroup, TrNoop("Font"), RowKind::Font, false, "", kFontDescription, kIdFont},
    {kKeyLegendGroup, TrNoop("Border Color"), RowKind::Colour, false, "", "", kIdBorderColor},
    {kKeyLegendGroup, TrNoop("Border thickness"), RowKind::Text, true, "", kPlainDescription,
     kIdBorderThickness},
    {kKeyLegendGroup, TrNoop("Round corner radius"), RowKind::Text, true, "", kPlainDescription,
     kIdRoundCornerRadius},
    {kKeyLegendGroup, TrNoop("Image"), RowKind::File, true, "", kImageDescription, kIdImage},
    {kKeyRectGroup, TrNoop("X"), RowKind::Text, true, kDigitChars, kPlainDescription, kIdX},
    {kKeyRectGroup, TrNoop("Y"), RowKind::Text, true, kDigitChars, kPlainDescription, kIdY},
    {kKeyRectGroup, TrNoop("Width"), RowKind::Text, true, kDigitChars, kPlainDescription, kIdWidth},
    {kKeyRectGroup, TrNoop("Height"), RowKind::Text, true, kDigitChars, kPlainDescription,
     kIdHeight},
    // Typed too: a name of the list or a combination ("Ctrl+F1"), judged by the edit rules.
    {kKeyValueGroup, TrNoop("Key code"), RowKind::Choice, true, "", "", kIdKeyCode},
    {kKeyValueGroup, TrNoop("Beep pitch"), RowKind::Text, true, kDigitChars, kPlainDescription,
     kIdBeepPitch},
    {kKeyValueGroup, TrNoop("Beep duration"), RowKind::Text, true, kDigitChars, kPlainDescription,
     kIdBeepDuration},
}};

// Nine names offered untranslated, in this order, for the Key label align choice.
constexpr std::array<std::string_view, 9> kLabelAlignOptions = {
    "TopLeft",     "TopCenter",  "TopRight",     "MiddleLeft", "MiddleCenter",
    "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight"};

// Legend group positions 0-4 and 6-9 (5 is the font row), then the key value group, then the
// rectangle group.
constexpr std::array<RowPosition, 16> kRefreshOrder = {{
    {0, 0, kIdKeyIndex},
    {0, 1, kIdKeyLabel},
    {0, 2, kIdKeyLabelAlign},
    {0, 3, kIdFillColor},
    {0, 4, kIdFontColor},
    {0, 6, kIdBorderColor},
    {0, 7, kIdBorderThickness},
    {0, 8, kIdRoundCornerRadius},
    {0, 9, kIdImage},
    {2, 0, kIdKeyCode},
    {2, 1, kIdBeepPitch},
    {2, 2, kIdBeepDuration},
    {1, 0, kIdX},
    {1, 1, kIdY},
    {1, 2, kIdWidth},
    {1, 3, kIdHeight},
}};

// Each helper fills one field and leaves the others at their defaults: empty text, colour 0,
// default font. Defaulted RowValue's == therefore compares two text values by their text alone.
RowValue TextValue(std::string text) {
    RowValue value;
    value.Text = std::move(text);
    return value;
}

RowValue ColourValue(Colour colour) {
    RowValue value;
    value.Color = colour;
    return value;
}

RowValue FontValue(const LogFont& font) {
    RowValue value;
    value.Font = font;
    return value;
}

}  // namespace

// The spans view static constexpr arrays, so they and the pointers FindRow returns stay valid for
// the whole run.
std::span<const GridRowSpec> SettingsGridRows() {
    return kSettingsRows;
}

std::span<const GridRowSpec> KeyGridRows() {
    return kKeyRows;
}

// A linear search keeps the first-appearance order. The key rows give Key Legend, Key Rect (mm),
// Key Value. A group that came back later in a table would still appear only once, at its first
// place.
std::vector<std::string_view> GroupsOf(std::span<const GridRowSpec> rows) {
    std::vector<std::string_view> groups;
    for (const GridRowSpec& row : rows) {
        if (std::find(groups.begin(), groups.end(), row.Group) == groups.end())
            groups.push_back(row.Group);
    }
    return groups;
}

// The settings grid is searched first, so if an id were in both tables the settings row would be
// returned.
const GridRowSpec* FindRow(int dataId) {
    // Builds a braced list of the two spans so both tables are walked by one loop.
    for (auto rows : {SettingsGridRows(), KeyGridRows()}) {
        for (const GridRowSpec& row : rows) {
            if (row.DataId == dataId)
                return &row;
        }
    }
    return nullptr;
}

// Only three ids have options; every other id, including colour and file rows, gets an empty list.
std::vector<std::string> RowOptions(int dataId) {
    std::vector<std::string> options;
    switch (dataId) {
        case kIdShowGrid:
            // Uses the same Tr calls as SettingsRowValue, so the value the row shows is always one
            // of these two texts, with "on" at position 0.
            options = {Tr(kShowGridOn), Tr(kShowGridOff)};
            break;
        case kIdKeyLabelAlign:
            options.assign(kLabelAlignOptions.begin(), kLabelAlignOptions.end());
            break;
        case kIdKeyCode:
            // Every catalogue name, in catalogue order, so a position here is a position in
            // KeycodeCatalogue.
            for (const KeycodeEntry& entry : KeycodeCatalogue())
                options.emplace_back(entry.Name);
            break;
        default:
            break;
    }
    return options;
}

// Numbers go through FormatNumber, and the image path is passed as stored. An id not in the
// settings table gives a default RowValue.
RowValue SettingsRowValue(const KeyboardSettings& settings, int dataId) {
    switch (dataId) {
        case kIdTouchDelay:
            return TextValue(FormatNumber(settings.TouchDelay));
        case kIdTouchSensitivity:
            return TextValue(FormatNumber(settings.TouchSensitivity));
        case kIdBackgroundImage:
            return TextValue(settings.BackgroundImage);
        case kIdBackgroundColor:
            return ColourValue(settings.BackgroundColor);
        case kIdShowGrid:
            // Only exactly 1 reads as on; 0, 2 or any other value shows the off text.
            return TextValue(Tr(settings.ShowGrid == 1 ? kShowGridOn : kShowGridOff));
        default:
            return {};
    }
}

// Placeholders shown before any key's values are written. Ids without a case, such as index,
// label, the rectangle and beep numbers and the image, start with empty text.
RowValue KeyRowBuiltValue(const KeyTable& table, int dataId) {
    switch (dataId) {
        case kIdKeyLabelAlign:
            return TextValue(kDefaultLabelAlign);
        case kIdFillColor:
            return ColourValue(kDefaultFillColor);
        case kIdFontColor:
        case kIdBorderColor:
            // Font and border colours start as colour 0, unlike the fill colour.
            return ColourValue(0);
        case kIdFont: {
            // std::max turns a negative primary selection, e.g. -1 for none, into slot 0, so the
            // table must have a slot 0 when this row is built.
            return FontValue(table[std::max(table.Selection.Primary(), 0)].Font);
        }
        case kIdKeyCode:
            // Translators: the Key code row before a key's value is shown.
            return TextValue(Tr("None"));
        default:
            return {};
    }
}

// Maps each key field to its row, numbers through FormatNumber. The font case is here too,
// although KeyGridRefreshOrder never asks for it.
RowValue KeyRowRefreshedValue(const KeyInfo& key, int dataId) {
    switch (dataId) {
        case kIdKeyIndex:
            return TextValue(FormatNumber(key.Index));
        case kIdKeyLabel:
            return TextValue(key.Label);
        case kIdKeyLabelAlign:
            return TextValue(key.LabelAlign);
        case kIdFillColor:
            return ColourValue(key.FillColor);
        case kIdFontColor:
            return ColourValue(key.FontColor);
        case kIdFont:
            return FontValue(key.Font);
        case kIdBorderColor:
            return ColourValue(key.BorderColor);
        case kIdBorderThickness:
            return TextValue(FormatNumber(key.BorderThickness));
        case kIdRoundCornerRadius:
            return TextValue(FormatNumber(key.RoundCornerRadius));
        case kIdImage:
            return TextValue(key.Image);
        case kIdX:
            return TextValue(FormatNumber(key.X));
        case kIdY:
            return TextValue(FormatNumber(key.Y));
        case kIdWidth:
            return TextValue(FormatNumber(key.Width));
        case kIdHeight:
            return TextValue(FormatNumber(key.Height));
        case kIdKeyCode:
            // Written as stored, without any check against the names RowOptions offers.
            return TextValue(key.KeycodeName);
        case kIdBeepPitch:
            return TextValue(FormatNumber(key.BeepPitch));
        case kIdBeepDuration:
            return TextValue(FormatNumber(key.BeepDuration));
        default:
            return {};
    }
}

// Sixteen positions: every key row except the font row at group 0, row 5.
std::span<const RowPosition> KeyGridRefreshOrder() {
    return kRefreshOrder;
}

}  // namespace marlo
