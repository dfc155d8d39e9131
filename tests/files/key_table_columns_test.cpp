/*
 * Tests the key table text format. KeyTableText writes a header and one row per used key with a
 * chosen separator. ReadKeyTable parses such text into columns and rows, or refuses it with a
 * problem that TableProblemText turns into a message naming row and column. A German catalogue
 * installed with SetTranslator shows that the titles shown to the user are translated while the
 * column names written and read stay the same. SlotKeyName and SlotOfKeyName map between
 * zero-based slots and the names Key1 to Key60.
 */
#include "files/key_table_columns.h"

#include <gtest/gtest.h>

#include <map>

#include "model/geometry.h"
#include "model/user_text.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

// A German catalogue holding the titles of the key table's columns.
std::string German(const char* text) {
    // Titles missing from the map come back as given, as X does in the test below.
    static const std::map<std::string, std::string> kTitles = {
        {"Key", "Taste"},    {"Label", "Beschriftung"}, {"Key value", "Tastenwert"},
        {"Width", "Breite"}, {"Align", "Ausrichtung"},  {"Picture", "Bild"}};
    const auto found = kTitles.find(text);
    return found == kTitles.end() ? text : found->second;
}
// The plural hook picks the singular only for a count of exactly one and translates it through the
// same map.
std::string GermanPlural(const char* singular, const char* plural, unsigned long count) {
    return German(count == 1 ? singular : plural);
}

TEST(KeyTableColumns, WritesAHeaderAndOneRowPerUsedKeyInSlotOrder) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    // Slot 4 is written as Key5, since key names count from one.
    KeyInfo& total = table[4];
    SetKeyRect(total, kUnit, 10, 20, 30, 15);
    total.Label = "Total, incl. \"VAT\"";
    total.KeycodeName = "Shift+Ctrl+F5";
    total.Modify = 3;
    total.Keycode = 0x3E;
    total.FillColor = MakeColour(0x12, 0xAB, 0xEF);
    total.FontColor = 0xFFFFFF;
    total.BeepPitch = 9;
    total.BeepDuration = 0;
    total.LabelAlign = "TopLeft";
    total.Image = "/pics/total.png";
    // Slot 0 gets only a rectangle, so its row shows the reset label, beep, colours and alignment.
    // These two slots are the only used ones, and they come out in slot order although slot 4 was
    // set first.
    SetKeyRect(table[0], kUnit, 0, 0, 4, 4);

    // The label holding a comma is quoted and its inner quotes are doubled, colours are written as
    // #RRGGBB, and the empty key value and image stay empty cells.
    EXPECT_EQ(KeyTableText(table, ','),
              "Key,Label,KeyValue,BeepPitch,BeepDuration,X,Y,Width,Height,FillColor,FontColor,"
              "LabelAlign,Image\n"
              "Key1,Key1,,5,3,0,0,4,4,#D3D3D3,#000000,MiddleCenter,\n"
              "Key5,\"Total, incl. \"\"VAT\"\"\",Shift+Ctrl+F5,9,0,10,20,30,15,#12ABEF,#FFFFFF,"
              "TopLeft,/pics/total.png\n");
}

// The window shows the titles in the user's language; what files and spreadsheets read back keeps
// the names, in both directions.
TEST(KeyTableColumns, TitlesAreTranslatedAndTheNamesFilesHoldAreNot) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    SetKeyRect(table[2], kUnit, 0, 0, 10, 10);
    // The translator is global, so everything up to the reset below runs with German titles.
    SetTranslator(German, GermanPlural);
    EXPECT_EQ(TableColumnTitle(TableColumn::Label), "Beschriftung");
    EXPECT_EQ(TableColumnTitle(TableColumn::LabelAlign), "Ausrichtung");
    EXPECT_EQ(TableColumnTitle(TableColumn::X), "X");
    const std::string comma = KeyTableText(table, ',');
    const std::string tab = KeyTableText(table, '\t');
    const KeyTableReadResult read =
        ReadKeyTable("Key,Label,Width,LabelAlign\nKey3,Tea,12,TopLeft\n");
    // Cleared before any assertion can end the test early, so later tests see no translator.
    SetTranslator(nullptr, nullptr);

    EXPECT_EQ(comma.substr(0, comma.find('\n')),
              "Key,Label,KeyValue,BeepPitch,BeepDuration,X,Y,Width,Height,FillColor,FontColor,"
              "LabelAlign,Image");
    EXPECT_EQ(tab.substr(0, tab.find('\n')),
              "Key\tLabel\tKeyValue\tBeepPitch\tBeepDuration\tX\tY\tWidth\tHeight\tFillColor\t"
              "FontColor\tLabelAlign\tImage");
    ASSERT_TRUE(read.Ok) << TableProblemText(read.Problem);
    EXPECT_EQ(read.Columns,
              (std::vector<TableColumn>{TableColumn::Key, TableColumn::Label, TableColumn::Width,
                                        TableColumn::LabelAlign}));
}

TEST(KeyTableColumns, KeyNamesAreSlotsOneToSixty) {
    // Names count from one: slot 0 is Key1 and slot 59 is Key60.
    EXPECT_EQ(SlotKeyName(0), "Key1");
    EXPECT_EQ(SlotKeyName(59), "Key60");
    // Case is ignored and surrounding spaces are trimmed. A number outside 1..60, a leading zero,
    // a missing number, a missing prefix and trailing characters are all refused.
    const struct {
        const char* text;
        std::optional<int> slot;
    } cases[] = {{"Key1", 0},
                 {"key60", 59},
                 {" KEY12 ", 11},
                 {"Key0", std::nullopt},
                 {"Key61", std::nullopt},
                 {"Key07", std::nullopt},
                 {"Key", std::nullopt},
                 {"12", std::nullopt},
                 {"Key1a", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(SlotOfKeyName(c.text), c.slot) << c.text;
}

TEST(KeyTableColumns, ReadsRowsWithTheirCellsInHeaderOrder) {
    // Header names match without regard to case and may come in any order, here with a semicolon
    // between cells. The line of only empty cells is skipped, and the empty cells beyond the
    // header in the last row are accepted.
    const KeyTableReadResult read = ReadKeyTable(
        "label;KEY;KeyValue\n"
        "Cola;Key3;F1\n"
        ";;\n"
        "Beer;Key1;;;\n");
    ASSERT_TRUE(read.Ok) << TableProblemText(read.Problem);
    EXPECT_EQ(read.Columns, (std::vector<TableColumn>{TableColumn::Label, TableColumn::Key,
                                                      TableColumn::KeyValue}));
    ASSERT_EQ(read.Rows.size(), 2u);
    // Row is the line number in the text, with the header as row 1; Slot counts from zero, so Key3
    // gives 2.
    EXPECT_EQ(read.Rows[0].Row, 2);
    EXPECT_EQ(read.Rows[0].Slot, 2);
    // Only two cells remain for the three columns, because the Key column becomes Slot rather than
    // a cell.
    ASSERT_EQ(read.Rows[0].Cells.size(), 2u);
    EXPECT_EQ(read.Rows[0].Cells[0].Column, TableColumn::Label);
    EXPECT_EQ(read.Rows[0].Cells[0].Text, "Cola");
    // ColumnNumber counts from one, so KeyValue, the third header cell, is 3.
    EXPECT_EQ(read.Rows[0].Cells[1].ColumnNumber, 3);
    // The skipped empty line still counts, so Beer is row 4.
    EXPECT_EQ(read.Rows[1].Row, 4);
    EXPECT_EQ(read.Rows[1].Slot, 0);
}

TEST(KeyTableColumns, RefusalsNameRowAndColumn) {
    // Each refusal names the first problem found. A known column is named by its name, while an
    // unknown header cell, a cell beyond the header or a syntax error gives the column's number.
    const struct {
        const char* name;
        const char* text;
        std::string problem;
    } cases[] = {
        {"empty", "", "row 1: the table has no header row naming its columns"},
        {"unknown column", "Key,Label,Colour\n",
         "row 1, column 3: unknown column \"Colour\" (known: Key, Label, KeyValue, BeepPitch, "
         "BeepDuration, X, Y, Width, Height, FillColor, FontColor, LabelAlign, Image, Modify, "
         "Keycode)"},
        {"column twice", "Key,Label,label\n", "row 1, column Label: the column is given twice"},
        {"no Key column", "Label\nCola\n",
         "row 1: no Key column: each row must name its key (Key1 to Key60)"},
        {"Modify alone", "Key,Modify\n",
         "row 1, column Modify: Modify and Keycode are given together or not at all"},
        {"both key value forms", "Key,Modify,Keycode,KeyValue\n",
         "row 1, column KeyValue: give the key value either as KeyValue or as Modify and "
         "Keycode"},
        {"bad key name", "Key,Label\nKey1,a\nKey 2,b\n",
         "row 3, column Key: \"Key 2\" is not a key: write Key1 to Key60"},
        {"key twice", "Key,Label\nKey4,a\n\nkey4,b\n",
         "row 4, column Key: Key4 is already given in row 2"},
        {"too few cells", "Key,Label,X\nKey1,a\n", "row 2: 2 cells where the header has 3 columns"},
        {"cell beyond the header", "Key,Label\nKey1,a,,x\n",
         "row 2, column 4: a cell beyond the columns the header names"},
        {"syntax", "Key,Label\nKey1,\"a\nb\"\n",
         "row 2, column 2: a cell may not hold a line break"},
    };
    // A blank line still counts in the row numbers, which is why the second Key4 is reported in
    // row 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyTableReadResult read = ReadKeyTable(c.text);
        ASSERT_FALSE(read.Ok);
        EXPECT_EQ(TableProblemText(read.Problem), c.problem);
    }
}

}  // namespace
}  // namespace marlo
