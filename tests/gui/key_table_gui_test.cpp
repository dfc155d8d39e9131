// The key table window on the real designer. Ctrl+L, Ctrl+V and the click on the canvas are sent
// through the X server (wxUIActionSimulator); cell edits and title clicks are driven through the
// grid's own editor and events.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <optional>
#include <string>
#include <vector>

#include "app/assign_key_values_dialog.h"
#include "app/key_table_window.h"
#include "app/main_window.h"
#include "app/window_ids.h"
#include "editing/history_commands.h"
#include "files/file_io.h"
#include "files/key_table_columns.h"
#include "files/layout_file.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "model/key_value.h"
#include "model/keycode_catalogue.h"
#include "properties_gui_support.h"
#include "temp_folder.h"

namespace marlo {
namespace {

int ColumnIndex(TableColumn column) {
    const auto columns = WrittenTableColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == column)
            return static_cast<int>(i);
    }
    return -1;
}

class KeyTableWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new CMarlo_UtilityDlg(StartOptions{});
        window->Show();
        window->Raise();
        ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
        ASSERT_TRUE(WaitFor([this] { return window->RedrawCount() > 0; }));
    }
    void TearDown() override {
        window->Destroy();
        wxYield();
    }

    // A key of the layout OpenPlacedKeys opens.
    void PlaceKey(int slot, int32_t x, int32_t y, const char* label) {
        if (!staged) {
            staged = KeyTable{};
            ResetKeyTable(*staged, window->CanvasScale());
        }
        KeyInfo& key = (*staged)[slot];
        SetKeyRect(key, window->CanvasScale(), x, y, 20, 10);
        key.SetLabel(label);
    }

    // The keys placed, opened as a layout file: undo steps start from them.
    void OpenPlacedKeys() {
        const std::string path = folder.File("keys.ckf");
        ASSERT_TRUE(SaveLayoutFile(path, *staged, window->Settings()).Ok);
        window->OpenLayout(path);
        ASSERT_EQ(window->Table().Keys[0].Label, staged->Keys[0].Label);
    }

    void Menu(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    }

    KeyTableWindow* Table() const { return window->KeyTableView(); }
    wxGrid* Grid() const { return Table()->Grid(); }

    int RowOf(int slot) const {
        const std::vector<int>& slots = Table()->RowSlots();
        for (size_t row = 0; row < slots.size(); ++row) {
            if (slots[row] == slot)
                return static_cast<int>(row);
        }
        return -1;
    }

    // Opens the cell's editor, puts the text in and leaves the cell, as typing and Enter do.
    void EditCell(int slot, TableColumn column, const char* text) {
        const int row = RowOf(slot);
        const int col = ColumnIndex(column);
        Grid()->SetGridCursor(row, col);
        Grid()->EnableCellEditControl();
        ASSERT_TRUE(Grid()->IsCellEditControlEnabled());
        wxGridCellEditor* editor = Grid()->GetCellEditor(row, col);
        auto* field = dynamic_cast<wxTextEntry*>(editor->GetControl());
        editor->DecRef();
        ASSERT_NE(field, nullptr);
        field->SetValue(text);
        Grid()->DisableCellEditControl();
    }

    // A click on the slot's Label cell, with the modifier keys held, through the X server.
    void ClickCell(int slot, int modifiers) {
        Table()->Raise();
        const wxRect cell = Grid()->CellToRect(RowOf(slot), ColumnIndex(TableColumn::Label));
        wxWindow* cells = Grid()->GetGridWindow();
        sim.MouseMove(cells->ClientToScreen(Grid()->CalcScrolledPosition(cell.GetPosition()) +
                                            wxPoint(4, cell.height / 2)));
        wxYield();
        if (modifiers & wxMOD_CONTROL)
            sim.KeyDown(WXK_CONTROL);
        if (modifiers & wxMOD_SHIFT)
            sim.KeyDown(WXK_SHIFT);
        sim.MouseClick();
        if (modifiers & wxMOD_SHIFT)
            sim.KeyUp(WXK_SHIFT);
        if (modifiers & wxMOD_CONTROL)
            sim.KeyUp(WXK_CONTROL);
        wxYield();
    }

    std::string Cell(int slot, TableColumn column) const {
        return Grid()->GetCellValue(RowOf(slot), ColumnIndex(column)).utf8_string();
    }

    test::TempFolder folder;
    std::optional<KeyTable> staged;
    CMarlo_UtilityDlg* window = nullptr;
    wxUIActionSimulator sim;
};

TEST_F(KeyTableWindowTest, CtrlLShowsTheKeysAndACellEditIsOneUndoStep) {
    PlaceKey(2, 40, 10, "Tea");
    PlaceKey(0, 10, 10, "Coffee");
    OpenPlacedKeys();
    window->AddKeyButton()->SetFocus();
    sim.Char('l', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return Table() != nullptr && Table()->IsShown(); }));
    EXPECT_EQ(Table()->RowSlots(), (std::vector<int>{0, 2}));
    EXPECT_EQ(Cell(2, TableColumn::Key), "Key3");
    EXPECT_EQ(Cell(2, TableColumn::Label), "Tea");

    EditCell(2, TableColumn::KeyValue, "ctrl+f1");
    EXPECT_EQ(window->Table()[2].KeycodeName, "Ctrl+F1");
    EXPECT_EQ(Cell(2, TableColumn::KeyValue), "Ctrl+F1");
    EXPECT_EQ(UndoItemText(window->History()), "Undo Edit Key3 KeyValue");

    // A value the rules refuse leaves the key and the cell as they were and says why.
    EditCell(2, TableColumn::Width, "wide");
    EXPECT_EQ(window->Table()[2].Width, 20);
    EXPECT_EQ(Cell(2, TableColumn::Width), "20");
    EXPECT_NE(window->LogText().find("Key3 Width: "), std::string::npos) << window->LogText();
    EXPECT_EQ(UndoItemText(window->History()), "Undo Edit Key3 KeyValue");

    Menu(wxID_UNDO);
    EXPECT_EQ(window->Table()[2].KeycodeName, "");
    EXPECT_EQ(Cell(2, TableColumn::KeyValue), "");

    // The same key value on two keys marks both cells.
    EditCell(0, TableColumn::KeyValue, "F5");
    EditCell(2, TableColumn::KeyValue, "f5");
    const int keyValue = ColumnIndex(TableColumn::KeyValue);
    for (int slot : {0, 2}) {
        Grid()->ForceRefresh();
        const wxColour mark = Grid()->GetCellBackgroundColour(RowOf(slot), keyValue);
        EXPECT_GT(mark.Red(), mark.Green()) << "Key" << slot + 1 << " is not marked";
    }
}

TEST_F(KeyTableWindowTest, CtrlVPastesASpreadsheetBlockAsOneStep) {
    PlaceKey(0, 10, 10, "a");
    PlaceKey(1, 40, 10, "b");
    PlaceKey(2, 70, 10, "c");
    OpenPlacedKeys();
    Menu(kIdKeyTable);
    ASSERT_TRUE(Table() != nullptr);
    ASSERT_TRUE(WaitFor([this] { return Table()->IsShownOnScreen(); }));
    const std::string before = UndoItemText(window->History());

    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("Tea\tF1\nCola\tF13\nBeer\tF3\n"));
    wxTheClipboard->Close();
    // A click on Key1's Label cell puts the grid's cursor there and the focus into the grid.
    Table()->Raise();
    const wxRect cell = Grid()->CellToRect(0, ColumnIndex(TableColumn::Label));
    wxWindow* cells = Grid()->GetGridWindow();
    sim.MouseMove(cells->ClientToScreen(Grid()->CalcScrolledPosition(cell.GetPosition()) +
                                        wxPoint(4, cell.height / 2)));
    wxYield();
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([this] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus == Grid() || focus == Grid()->GetGridWindow();
    })) << "the grid did not take the focus";
    EXPECT_EQ(Grid()->GetGridCursorRow(), 0);
    EXPECT_EQ(Grid()->GetGridCursorCol(), ColumnIndex(TableColumn::Label));
    sim.Char('v', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return window->Table()[2].Label == "Beer"; }))
        << window->LogText();

    EXPECT_EQ(window->Table()[0].Label, "Tea");
    EXPECT_EQ(window->Table()[0].KeycodeName, "F1");
    EXPECT_EQ(window->Table()[1].Label, "Cola");
    EXPECT_EQ(window->Table()[1].KeycodeName, "");
    EXPECT_EQ(window->Table()[2].KeycodeName, "F3");
    EXPECT_EQ(Cell(2, TableColumn::Label), "Beer");
    EXPECT_NE(window->LogText().find("Key2 KeyValue: no key is named \"F13\""), std::string::npos)
        << window->LogText();

    EXPECT_EQ(UndoItemText(window->History()), "Undo Paste into Key Table");
    Menu(wxID_UNDO);
    EXPECT_EQ(window->Table()[0].Label, "a");
    EXPECT_EQ(window->Table()[2].Label, "c");
    EXPECT_EQ(UndoItemText(window->History()), before);
}

TEST_F(KeyTableWindowTest, AClickOnATitleSortsTheRowsOnly) {
    PlaceKey(0, 10, 10, "beer");
    PlaceKey(1, 40, 10, "Apple");
    PlaceKey(2, 70, 10, "cola");
    OpenPlacedKeys();
    Menu(kIdKeyTable);
    const KeyTable keys = window->Table();
    const std::string undo = UndoItemText(window->History());

    const auto clickTitle = [this](TableColumn column) {
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, Grid(), -1,
                          ColumnIndex(column));
        Grid()->ProcessWindowEvent(click);
    };
    clickTitle(TableColumn::Label);
    EXPECT_EQ(Table()->RowSlots(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(Grid()->GetCellValue(0, ColumnIndex(TableColumn::Label)), "Apple");
    clickTitle(TableColumn::Label);
    EXPECT_EQ(Table()->RowSlots(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(Grid()->GetCellValue(0, ColumnIndex(TableColumn::Key)), "Key3");

    EXPECT_EQ(window->Table(), keys);
    EXPECT_EQ(UndoItemText(window->History()), undo);
}

TEST_F(KeyTableWindowTest, RowsChosenAreTheKeysSelectedOnTheCanvasAndBack) {
    PlaceKey(0, 10, 10, "Tea");
    PlaceKey(1, 60, 20, "Cola");
    PlaceKey(2, 100, 20, "Beer");
    OpenPlacedKeys();
    Menu(kIdKeyTable);
    ASSERT_TRUE(WaitFor([this] { return Table()->IsShownOnScreen(); }));
    const auto selected = [this] { return window->Table().Selection.Slots(); };

    // Clicks on the rows, through the X server: a click chooses one row, Ctrl+click adds a row
    // or takes it away again, Shift+click the rows between.
    ClickCell(1, wxMOD_NONE);
    ASSERT_TRUE(WaitFor([&] { return selected() == std::vector<int>{1}; }));
    EXPECT_TRUE(window->KeyGridShown());
    ClickCell(0, wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return selected() == std::vector<int>{1, 0}; }));
    ClickCell(1, wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return selected() == std::vector<int>{0}; }));
    ClickCell(2, wxMOD_SHIFT);
    ASSERT_TRUE(WaitFor([&] { return selected().size() == 3; }));
    // The grid's cursor stays where the range began: that key stays the primary one.
    EXPECT_EQ(window->Table().Selection.Primary(), 0);
    for (const int slot : {0, 1, 2})
        EXPECT_TRUE(window->Table().Selection.IsMarked(slot)) << "Key" << slot + 1;
    EXPECT_TRUE(window->KeyGridShown());

    // A click on Key1 on the canvas, through the X server, leaves its row the only one chosen.
    window->Raise();
    const Rect& key = window->Table()[0].DialogRect;
    wxWindow* canvas = window->AddKeyButton()->GetParent();
    const wxPoint inside((key.left + key.right) / 2, (key.top + key.bottom) / 2);
    sim.MouseMove(canvas->ClientToScreen(window->FromDIP(inside)));
    wxYield();
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return selected() == std::vector<int>{0}; }));
    EXPECT_EQ(Grid()->GetGridCursorRow(), RowOf(0));
    EXPECT_TRUE(Grid()->IsInSelection(RowOf(0), ColumnIndex(TableColumn::Label)));
    EXPECT_FALSE(Grid()->IsInSelection(RowOf(1), ColumnIndex(TableColumn::Label)));

    // Several keys selected on the canvas are as many rows chosen, the cursor on the primary's.
    window->Table().Selection.Add(2);
    Table()->ShowLayout();
    wxYield();
    EXPECT_EQ(Grid()->GetGridCursorRow(), RowOf(2));
    EXPECT_TRUE(Grid()->IsInSelection(RowOf(0), 0));
    EXPECT_FALSE(Grid()->IsInSelection(RowOf(1), 0));
    EXPECT_TRUE(Grid()->IsInSelection(RowOf(2), 0));
    EXPECT_EQ(selected(), (std::vector<int>{0, 2}));
}

// The table opens wholly on the screen wherever the designer stands, beside it where there is room.
TEST_F(KeyTableWindowTest, TheTableOpensOnTheScreenBesideTheDesigner) {
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxSize designer = window->GetSize();
    // The designer shrunk to leave room at its right, then pushed against the screen's right edge.
    window->SetSize(screen.x, screen.y, designer.x / 2, designer.y);
    ASSERT_TRUE(WaitFor([&] { return window->GetScreenPosition().x == screen.x; }));
    Menu(kIdKeyTable);
    ASSERT_TRUE(WaitFor([this] { return Table()->IsShownOnScreen(); }));
    wxRect table = Table()->GetScreenRect();
    EXPECT_TRUE(screen.Contains(table)) << table.x << "," << table.y;
    EXPECT_FALSE(table.Intersects(window->GetScreenRect())) << table.x << "," << table.y;

    window->ShowKeyTable(false);
    Table()->Destroy();
    wxYield();
    window->Move(screen.GetRight() + 1 - window->GetSize().x, screen.y);
    ASSERT_TRUE(WaitFor([&] { return window->GetScreenRect().GetRight() == screen.GetRight(); }));
    Menu(kIdKeyTable);
    ASSERT_TRUE(WaitFor([this] { return Table() != nullptr && Table()->IsShownOnScreen(); }));
    table = Table()->GetScreenRect();
    EXPECT_TRUE(screen.Contains(table)) << table.x << "," << table.y;
    EXPECT_FALSE(table.Intersects(window->GetScreenRect())) << table.x << "," << table.y;
}

// A product list of 40 rows as a spreadsheet in a European locale saves it: semicolons, a
// byte-order mark, quoted labels; imported onto 40 keys laid out as a grid.
TEST_F(KeyTableWindowTest, ImportTableAppliesAProductListAsOneStepOrNothing) {
    for (int slot = 0; slot < 40; ++slot)
        PlaceKey(slot, (slot % 10) * 18, (slot / 10) * 17, "");
    OpenPlacedKeys();
    std::string list = "\xEF\xBB\xBFKey;Label;KeyValue;FillColor\r\n";
    for (int slot = 0; slot < 40; ++slot) {
        list += "Key" + std::to_string(slot + 1) + ";\"Product " + std::to_string(slot + 1) +
                "; 0,5 l\";" +
                (slot < 12   ? ""
                 : slot < 24 ? "Shift+"
                             : "Ctrl+") +
                "F" + std::to_string(slot % 12 + 1) + ";#FFCC00\r\n";
    }
    const std::string path = folder.File("products.csv");
    ASSERT_TRUE(SaveFileAtomically(path, list).Ok);
    const std::string before = UndoItemText(window->History());

    MARLO_EXPECT_DIALOGS(Menu(kIdImportTable), wxExpectModal<wxFileDialog>(path));
    EXPECT_EQ(window->Table()[0].Label, "Product 1; 0,5 l");
    EXPECT_EQ(window->Table()[0].KeycodeName, "F1");
    EXPECT_EQ(window->Table()[13].KeycodeName, "Shift+F2");
    EXPECT_EQ(window->Table()[39].Label, "Product 40; 0,5 l");
    EXPECT_EQ(window->Table()[39].KeycodeName, "Ctrl+F4");
    EXPECT_EQ(window->Table()[39].FillColor, 0x00CCFFu);
    EXPECT_NE(window->LogText().find("products.csv: 40 keys changed, 0 made"), std::string::npos)
        << window->LogText();
    EXPECT_EQ(UndoItemText(window->History()), "Undo Import Table");
    const KeyTable imported = window->Table();

    // A row naming a key twice: the log names the row and column, and nothing changes.
    ASSERT_TRUE(SaveFileAtomically(path, "Key,Label\nKey1,Tea\nKey1,Coffee\n").Ok);
    MARLO_EXPECT_DIALOGS(Menu(kIdImportTable), wxExpectModal<wxFileDialog>(path));
    EXPECT_EQ(window->Table(), imported);
    EXPECT_NE(window->LogText().find("row 3, column Key"), std::string::npos) << window->LogText();
    EXPECT_NE(window->LogText().find("nothing was imported"), std::string::npos);
    EXPECT_EQ(UndoItemText(window->History()), "Undo Import Table");

    Menu(wxID_UNDO);
    EXPECT_EQ(window->Table()[0].Label, "");
    EXPECT_EQ(UndoItemText(window->History()), before);
}

// Export Table writes what `marlo table` writes: comma-separated unless the name ends in .tsv; a
// name without an ending gets .csv.
TEST_F(KeyTableWindowTest, ExportTableWritesTheKeysAsATableFile) {
    PlaceKey(0, 10, 10, "Cola, 0.5 l");
    PlaceKey(4, 40, 10, "Tea");
    OpenPlacedKeys();
    SetKeyValue(window->Table()[4], {0x03, 0x3A});
    const std::string named = folder.File("keys");
    MARLO_EXPECT_DIALOGS(Menu(kIdExportTable), wxExpectModal<wxFileDialog>(named));
    EXPECT_EQ(test::ReadFile(named + ".csv"), KeyTableText(window->Table(), ','));
    EXPECT_NE(test::ReadFile(named + ".csv").find("\"Cola, 0.5 l\""), std::string::npos);
    EXPECT_NE(test::ReadFile(named + ".csv").find("Key5,Tea,Shift+Ctrl+F1,"), std::string::npos);

    const std::string tabs = folder.File("keys.tsv");
    MARLO_EXPECT_DIALOGS(Menu(kIdExportTable), wxExpectModal<wxFileDialog>(tabs));
    EXPECT_EQ(test::ReadFile(tabs), KeyTableText(window->Table(), '\t'));
    EXPECT_NE(window->LogText().find("Key table written to " + tabs), std::string::npos);
}

// The Assign Key Values dialog, typed into and clicked through the X server: the start field has
// the focus with its text chosen, so typing replaces it.
TEST_F(KeyTableWindowTest, AssignKeyValuesTakesWhatIsTypedAndClickedInItsDialog) {
    // Reading order: Key3 and Key1 on the top row, Key2 below them.
    PlaceKey(0, 40, 10, "a");
    PlaceKey(1, 10, 30, "b");
    PlaceKey(2, 10, 10, "c");
    PlaceKey(3, 70, 10, "d");
    OpenPlacedKeys();
    SetKeyValue(window->Table()[3], {0, 0x3F});  // F6, sent by a key left out: passed over
    window->Table().Selection = KeySelection::Only(0);
    window->Table().Selection.Add(1);
    window->Table().Selection.Add(2);

    const auto clickOn = [this](wxWindow* control, const wxPoint& at) {
        sim.MouseMove(control->ClientToScreen(at));
        wxYield();
        sim.MouseClick();
    };
    wxString offered;
    MARLO_EXPECT_DIALOGS(
        Menu(kIdAssignKeyValues),
        AnswerDialog<AssignKeyValuesDialog>([&](AssignKeyValuesDialog& dialog) {
            dialog.Show();
            dialog.Raise();
            if (!WaitFor([&] { return wxWindow::FindFocus() == dialog.StartField(); })) {
                ADD_FAILURE() << "the start field did not take the focus";
                return wxID_CANCEL;
            }
            sim.Text("f5");
            WaitFor([&] { return dialog.StartField()->GetValue() == "f5"; });
            offered = dialog.KeysChoice()->GetString(1);
            wxRadioBox* keys = dialog.KeysChoice();
            // The second choice lies in the lower half of the box.
            clickOn(keys, wxPoint(keys->GetClientSize().x / 4, keys->GetClientSize().y * 3 / 4));
            WaitFor([&] { return keys->GetSelection() == 1; });
            dialog.Hide();
            return wxID_OK;
        }));
    EXPECT_EQ(offered, "The 3 selected keys");
    EXPECT_EQ(window->Table()[2].KeycodeName, "F5");
    EXPECT_EQ(window->Table()[0].KeycodeName, "F7");
    EXPECT_EQ(window->Table()[1].KeycodeName, "F8");
    EXPECT_EQ(window->Table()[3].KeycodeName, "F6");
    EXPECT_EQ(UndoItemText(window->History()).rfind("Undo Assign Key Values", 0), 0u)
        << UndoItemText(window->History());
}

}  // namespace
}  // namespace marlo
