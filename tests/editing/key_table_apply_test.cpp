/*
 * Tests that a delimited text table, read by ReadKeyTable and applied by ApplyKeyTable, changes
 * keys by the same rules the key grid uses. The Key column names a key as KeyN for slot N-1, so
 * Key3 is table[2], and messages count the header as row 1. Each case resets the fixture, applies
 * a small text and checks the cell text, the correction notes or the refusal. A refused text
 * leaves the whole KeyTable equal to a copy taken before, so a table is applied entirely or not at
 * all. Text written by KeyTableText applies back to the same table and the same bytes.
 */
#include "editing/key_table_apply.h"

#include <gtest/gtest.h>

#include "model/geometry.h"
#include "model/key_value.h"
#include "model/keycode_catalogue.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

// Only slot 2 (Key3) is placed, at 10,10 and 20 x 20 mm, and it is the only selected key; looping
// tests call SetUp again so each case starts from this state.
class KeyTableApply : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyTable(table, kUnit);
        SetKeyRect(table[2], kUnit, 10, 10, 20, 20);
        table.Selection = KeySelection::Only(2);
    }

    // Reading and applying happen in one call, so a test sees only the TableApplyResult: Ok, a
    // Problem for a refusal, Notes for corrections, and the changed and created key counts.
    TableApplyResult Apply(const std::string& text) {
        return ApplyKeyTable(table, kUnit, ReadKeyTable(text));
    }

    KeyTable table;
};

// One cell for Key3 (X 10, Y 10, 20 x 20 mm), judged as the key grid's row judges it.
TEST_F(KeyTableApply, CellsFollowTheKeyGridsRules) {
    // Numbers out of range are stored corrected and reported as a note naming row, column, written
    // and stored value: Width 200 at X 10 becomes 171 and X 170 with width 20 becomes 161, both
    // keeping the right edge at 181, and a size of 2 is raised to 4. Text columns are rewritten in
    // a single form without a note: alignment names as listed, colours as upper-case #RRGGBB, key
    // values with Shift before Ctrl.
    const struct {
        const char* column;
        const char* text;
        const char* shown;  // the cell's text afterwards
        const char* note;   // a correction, or nothing
    } cases[] = {
        {"Width", "200", "171", "row 2, column Width: 200 was stored as 171"},
        {"Width", "2", "4", "row 2, column Width: 2 was stored as 4"},
        {"Height", "40", "40", nullptr},
        {"X", "170", "161", "row 2, column X: 170 was stored as 161"},
        {"BeepPitch", "0", "1", "row 2, column BeepPitch: 0 was stored as 1"},
        {"BeepDuration", "0", "0", nullptr},
        {"BeepDuration", "007", "7", nullptr},
        {"Width", "", "20", nullptr},  // an empty number keeps the value
        {"LabelAlign", "bottomright", "BottomRight", nullptr},
        {"LabelAlign", "", "MiddleCenter", nullptr},
        {"FillColor", "#ff0000", "#FF0000", nullptr},
        {"FillColor", "255", "#FF0000", nullptr},
        {"FontColor", "#00FF00", "#00FF00", nullptr},
        {"KeyValue", "ctrl+shift+f1", "Shift+Ctrl+F1", nullptr},
        {"KeyValue", "F5", "F5", nullptr},
        {"Label", "Cola 0,5 l", "Cola 0,5 l", nullptr},
        {"Label", "", "", nullptr},  // an empty label is a label
        {"Image", "/pics/cola.png", "/pics/cola.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " \"" + c.text + "\"");
        // SetUp runs again for each case so that a value stored by one case cannot change what the
        // next case expects.
        SetUp();
        const TableApplyResult result =
            Apply("Key," + std::string(c.column) + "\nKey3,\"" + c.text + "\"\n");
        ASSERT_TRUE(result.Ok) << TableProblemText(result.Problem);
        // The stored key is read back through KeyTableCellText, the same text the grid shows, so
        // the comparison is between display texts rather than raw fields.
        EXPECT_EQ(KeyTableCellText(2, table[2], *FindTableColumn(c.column)), c.shown);
        // A corrected value must give exactly this one note, and an accepted value none.
        if (c.note)
            EXPECT_EQ(result.Notes, std::vector<std::string>{c.note});
        else
            EXPECT_TRUE(result.Notes.empty()) << result.Notes.front();
    }
}

// Each refusal names the row and column of the bad cell. A bad Width after a good Label in the
// same row, or a bad row 3 after a good row 2, still leaves the table unchanged. A row for a free
// slot lacking a size column names the first missing one, Height, or the empty cell, Width. 0x66
// is read as a hexadecimal number and reported as 102, and Modify 16 lies outside the sum of the
// four bits, which is 15.
TEST_F(KeyTableApply, RefusedValuesNameRowAndColumnAndChangeNothing) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"Key,Label,Width\nKey3,ok,12a\n",
         "row 2, column Width: \"12a\" is not a number (digits only)"},
        {"Key,BeepPitch\nKey3,-1\n",
         "row 2, column BeepPitch: \"-1\" is not a number (digits only)"},
        {"Key,LabelAlign\nKey3,Middle\n",
         "row 2, column LabelAlign: \"Middle\" is not one of TopLeft, TopCenter, TopRight, "
         "MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight"},
        {"Key,FillColor\nKey3,red\n",
         "row 2, column FillColor: \"red\" is not a colour: write "
         "#RRGGBB"},
        {"Key;KeyValue\nKey3;F1\nKey3;F13\n", "row 3, column Key: Key3 is already given in row 2"},
        {"Key;Label;KeyValue\nKey3;a;F1\nKey3b;b;F2\n",
         "row 3, column Key: \"Key3b\" is not a key: write Key1 to Key60"},
        {"Key,KeyValue\nKey3,Ctrl+F13\n", "row 2, column KeyValue: no key is named \"F13\""},
        {"Key,KeyValue\nKey3,shortcut key\n",
         "row 2, column KeyValue: \"shortcut key\" is not a key value: choose a key or a "
         "combination"},
        {"Key,Label,X,Y,Width\nKey3,ok,1,1,5\nKey9,Beer,10,10,20\n",
         "row 3, column Height: Key9 is not on the layout: give X, Y, Width and Height to make it"},
        {"Key,Label,X,Y,Width,Height\nKey9,Beer,10,10,,5\n",
         "row 2, column Width: Key9 is not on the layout: give X, Y, Width and Height to make it"},
        {"Key,Modify,Keycode\nKey3,16,4\n",
         "row 2, column Modify: \"16\" is not a set of modifier bits (1 Ctrl, 2 Shift, 4 Alt, 8 "
         "Win, added up)"},
        {"Key,Modify,Keycode\nKey3,1,148\n",
         "row 2, column Keycode: no key value has Modify 1 with Keycode 148"},
        {"Key,Modify,Keycode\nKey3,0,0x66\n",
         "row 2, column Keycode: no key value has Modify 0 with Keycode 102"},
        {"Key,Modify,Keycode\nKey3,0,256\n",
         "row 2, column Keycode: \"256\" is not a key code (0 "
         "to 255)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        const KeyTable before = table;
        const TableApplyResult result = Apply(c.text);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(TableProblemText(result.Problem), c.problem);
        // Comparing the whole table, selection included, shows that no cell of the refused text
        // was kept, not even the valid ones before the bad cell.
        EXPECT_EQ(table, before);
    }
}

// Modify and Keycode together set the key value: 3 is Ctrl 1 plus Shift 2, so with 0x3E it names
// Shift+Ctrl+F5. Modify 0 with Keycode 0 empties the name, and two empty cells keep the value.
TEST_F(KeyTableApply, KeyValueAsModifyAndKeycode) {
    const struct {
        const char* modify;
        const char* keycode;
        const char* name;
    } cases[] = {{"3", "0x3E", "Shift+Ctrl+F5"}, {"0", "148", "A"}, {"0", "0", ""}, {"", "", "F1"}};
    for (const auto& c : cases) {
        SetUp();
        // Each case starts from Modify 0 and Keycode 0x3A, which the last case shows keeps the
        // name F1 when both cells are empty.
        SetKeyValue(table[2], {0, 0x3A});
        const TableApplyResult result =
            Apply(std::string("Key,Modify,Keycode\nKey3,") + c.modify + "," + c.keycode + "\n");
        ASSERT_TRUE(result.Ok) << TableProblemText(result.Problem);
        EXPECT_EQ(table[2].KeycodeName, c.name);
    }
}

// A rectangle that fits on the surface arrives as written, whichever way the key moves.
TEST_F(KeyTableApply, ARectangleOnTheSurfaceArrivesUnchanged) {
    // The third case is too far right: X 175 with width 10 would end at 185, so X is held at 171
    // and the key ends at 181, the same edge as the clamped cells above.
    const struct {
        int x, y, w, h;     // before
        const char* cells;  // X,Y,Width,Height
        int ex, ey, ew, eh;
    } cases[] = {
        {0, 0, 100, 60, "170,60,10,8", 170, 60, 10, 8},
        {170, 60, 10, 8, "0,0,100,60", 0, 0, 100, 60},
        {10, 10, 20, 20, "175,10,10,20", 171, 10, 10, 20},  // too far right: held on the surface
    };
    for (const auto& c : cases) {
        SetUp();
        SetKeyRect(table[2], kUnit, c.x, c.y, c.w, c.h);
        ASSERT_TRUE(Apply(std::string("Key,X,Y,Width,Height\nKey3,") + c.cells + "\n").Ok);
        const KeyInfo& k = table[2];
        EXPECT_EQ((std::array<int, 4>{k.X, k.Y, k.Width, k.Height}),
                  (std::array<int, 4>{c.ex, c.ey, c.ew, c.eh}))
            << c.cells;
    }
}

// A picture empties the label as in the key grid, so the label is applied after it.
TEST_F(KeyTableApply, ALabelBesideAPictureIsKept) {
    ASSERT_TRUE(Apply("Key,Label,Image\nKey3,Cola,/pics/cola.png\n").Ok);
    EXPECT_EQ(table[2].Image, "/pics/cola.png");
    EXPECT_EQ(table[2].Label, "Cola");

    // Without a Label column the new picture still empties the label, as it does in the key grid.
    ASSERT_TRUE(Apply("Key,Image\nKey3,/pics/beer.png\n").Ok);
    EXPECT_EQ(table[2].Label, "");
}

// Key9 (slot 8) is free and the row gives all four sizes, so the key is made. Its Index and beep
// settings from the free slot survive, and its fill colour is the default. The Height of 2 is
// raised to 4 with a note. Key20's row has only empty cells, so no key is made for it and
// KeysCreated stays 1.
TEST_F(KeyTableApply, ARowForAFreeSlotMakesTheKeyAsPlacingOneDoes) {
    table[8].BeepPitch = 8;  // a freed slot keeps its beep, as it does for a placed key
    table[8].Index = 77;
    const TableApplyResult result =
        Apply("Key,Label,X,Y,Width,Height,KeyValue\nKey9,Beer,100,50,30,2,F7\nKey20,,,,,,\n");
    ASSERT_TRUE(result.Ok) << TableProblemText(result.Problem);
    EXPECT_EQ(result.KeysCreated, 1);
    EXPECT_EQ(result.Notes, std::vector<std::string>{"row 2, column Height: 2 was stored as 4"});
    const KeyInfo& beer = table[8];
    EXPECT_FALSE(IsFreeSlot(table, 8));
    EXPECT_EQ((std::array<int, 4>{beer.X, beer.Y, beer.Width, beer.Height}),
              (std::array<int, 4>{100, 50, 30, 4}));
    EXPECT_EQ(beer.Label, "Beer");
    EXPECT_EQ(beer.KeycodeName, "F7");
    EXPECT_EQ(beer.Index, 77);
    EXPECT_EQ(beer.BeepPitch, 8);
    EXPECT_EQ(beer.FillColor, kDefaultFillColor);
    EXPECT_TRUE(IsFreeSlot(table, 19));                 // only its Key: passed over
    EXPECT_EQ(table.Selection, KeySelection::Only(2));  // the selection stays
}

// The table holds values that a typed cell would clamp or refuse: slot 5 past the right edge and
// an alignment not in the list. It also holds a label with quotes, a comma and non-ASCII text, and
// an image path with a semicolon. Reading back its own text must report KeysChanged 0 and leave
// these as they were, so a cell equal to the current value is neither corrected nor refused.
TEST_F(KeyTableApply, TableApplyTableGivesTheSameBytes) {
    KeyInfo& k = table[2];
    k.Label = "Total \"net\", \xE6\x94\xB6\xE9\x93\xB6";
    k.Image = "/pics/a;b.png";
    SetKeyValue(k, {kModCtrl | kModShift, 0x3A});
    SetKeyRect(table[5], kUnit, 175, 60, 20, 20);  // beyond the surface, as a file may hold it
    table[5].Label = "";
    table[5].LabelAlign = "Sideways";  // not an option, as a file may hold it
    SetKeyRect(table[59], kUnit, 0, 60, 4, 4);
    SetKeyValue(table[59], {0, 0x94});
    for (const char delimiter : {',', ';', '\t'}) {
        // The copy is taken inside the loop, so each delimiter pass is compared with the table the
        // previous pass left.
        const KeyTable before = table;
        const std::string text = KeyTableText(table, delimiter);
        const TableApplyResult result = Apply(text);
        ASSERT_TRUE(result.Ok) << TableProblemText(result.Problem);
        EXPECT_EQ(result.KeysChanged, 0);
        EXPECT_EQ(KeyTableText(table, delimiter), text);
        EXPECT_EQ(table, before);
    }
}

// A product list from the back office: 40 labels and key values in one table.
TEST_F(KeyTableApply, AProductListBecomesLabelsAndKeyValues) {
    // Forty keys in ten columns and four rows, 18 mm apart across and 17 mm down, each 16 x 15 mm,
    // so every slot named in the list is placed.
    for (int slot = 0; slot < 40; ++slot)
        SetKeyRect(table[slot], kUnit, (slot % 10) * 18, (slot / 10) * 17, 16, 15);
    const char* const modifiers[] = {"", "Shift+", "Ctrl+", "Ctrl+Shift+"};
    for (const char delimiter : {',', ';'}) {
        // CRLF line ends and a quoted label holding both a comma and the delimiter show that
        // quoting keeps the delimiter inside one cell.
        std::string text = std::string("Key") + delimiter + "Label" + delimiter + "KeyValue\r\n";
        for (int i = 0; i < 40; ++i) {
            // For i = 13, modifiers[1] and 13 % 12 + 1 give Shift+F2. For i = 39, modifiers[3] and
            // 39 % 12 + 1 give Ctrl+Shift+F4, stored as Shift+Ctrl+F4 with Keycode 0x3D, three
            // above F1's 0x3A.
            text += "Key" + std::to_string(i + 1) + delimiter + "\"Item " + std::to_string(i) +
                    ", 0" + delimiter + "5 l\"" + delimiter + modifiers[i / 12] + "F" +
                    std::to_string(i % 12 + 1) + "\r\n";
        }
        const TableApplyResult result = Apply(text);
        ASSERT_TRUE(result.Ok) << TableProblemText(result.Problem);
        EXPECT_EQ(table[0].Label, std::string("Item 0, 0") + delimiter + "5 l");
        EXPECT_EQ(table[0].KeycodeName, "F1");
        EXPECT_EQ(table[13].KeycodeName, "Shift+F2");
        EXPECT_EQ(table[39].KeycodeName, "Shift+Ctrl+F4");
        EXPECT_EQ(table[39].Modify, kModCtrl | kModShift);
        EXPECT_EQ(table[39].Keycode, 0x3D);
    }
}

}  // namespace
}  // namespace marlo
