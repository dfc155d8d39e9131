/*
 * Shows the designer's used keys as a grid in a floating window. KeyTableGridData maps each row to
 * a slot in the current sort order and reads cell text from the host's table each time the grid
 * draws. KeyTableWindow owns the grid and the order, and ShowLayout reloads the rows and copies
 * the table's selection into them. Edits, row selection and paste are never stored in the grid;
 * each is handed as a command to host_.Run. The flags showing_, entering_ and choosing_ stop the
 * window's own changes from coming back as new commands.
 */
#include "app/key_table_window.h"
#include "properties/wx_user_text.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <algorithm>

#include "app/window_fit.h"

namespace marlo {
namespace {

// Light red, built once, marks the key values of clashing slots.
const wxColour& ClashColour() {
    static const wxColour colour(0xFF, 0x99, 0x99);
    return colour;
}

}  // namespace

// The grid's view of the layout: rows are the used keys in the window's order, read from the
// designer's key table whenever the grid draws.
class KeyTableGridData : public wxGridTableBase {
public:
    explicit KeyTableGridData(const KeyTableHost& host) : host_(host) {}

    // Takes the layout's rows in the order; tells the grid how the row count changed.
    void Reload(const KeyTableOrder& order) {
        const size_t before = slots_.size();
        slots_ = KeyTableRowSlots(host_.Keys(), order);
        clashes_ = ClashingSlots(host_.Keys());
        if (GetView() == nullptr)
            return;
        // Only the difference in count is reported. Going from 5 rows to 3 deletes 2 rows from
        // position 3. Rows that stay are redrawn from live data and need no message.
        if (slots_.size() > before) {
            wxGridTableMessage added(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED,
                                     static_cast<int>(slots_.size() - before));
            GetView()->ProcessTableMessage(added);
        } else if (slots_.size() < before) {
            wxGridTableMessage removed(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED,
                                       static_cast<int>(slots_.size()),
                                       static_cast<int>(before - slots_.size()));
            GetView()->ProcessTableMessage(removed);
        }
    }

    const std::vector<int>& Slots() const { return slots_; }
    // Linear search; -1 means the slot has no row in the grid.
    int RowOfSlot(int slot) const {
        const auto found = std::find(slots_.begin(), slots_.end(), slot);
        return found == slots_.end() ? -1 : static_cast<int>(found - slots_.begin());
    }
    static TableColumn ColumnAt(int col) { return WrittenTableColumns()[static_cast<size_t>(col)]; }

    int GetNumberRows() override { return static_cast<int>(slots_.size()); }
    int GetNumberCols() override { return static_cast<int>(WrittenTableColumns().size()); }
    wxString GetValue(int row, int col) override {
        if (row < 0 || static_cast<size_t>(row) >= slots_.size())
            return {};
        const int slot = slots_[static_cast<size_t>(row)];
        return wxString::FromUTF8(KeyTableCellText(slot, host_.Keys()[slot], ColumnAt(col)));
    }
    // Values reach the layout through the edit rules (OnCellChanging), never through here.
    void SetValue(int, int, const wxString&) override {}
    wxString GetColLabelValue(int col) override {
        return wxString::FromUTF8(TableColumnTitle(ColumnAt(col)));
    }
    // Row labels count positions in the current order from 1; they are not slot numbers.
    wxString GetRowLabelValue(int row) override { return wxString::Format("%d", row + 1); }

    // Each call builds a new attribute. The Key column is read-only, and a KeyValue cell is
    // coloured when its slot is among the clashes. binary_search relies on ClashingSlots returning
    // a sorted list.
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) override {
        const TableColumn column = ColumnAt(col);
        if (column == TableColumn::Key) {
            auto* attr = new wxGridCellAttr;
            attr->SetReadOnly();
            return attr;
        }
        if (column == TableColumn::KeyValue && row >= 0 &&
            static_cast<size_t>(row) < slots_.size() &&
            std::binary_search(clashes_.begin(), clashes_.end(),
                               slots_[static_cast<size_t>(row)])) {
            auto* attr = new wxGridCellAttr;
            attr->SetBackgroundColour(ClashColour());
            return attr;
        }
        return nullptr;
    }

private:
    const KeyTableHost& host_;
    std::vector<int> slots_;
    std::vector<int> clashes_;
};

KeyTableWindow::KeyTableWindow(wxWindow* designer, KeyTableHost host)
    : wxFrame(designer, wxID_ANY, TrWx("Key Table"), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      host_(std::move(host)) {
    // Its keys and commands are its own, not the designer's.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    // The first Reload runs before SetTable, while there is no view, so the grid takes its row
    // count from GetNumberRows. Passing true makes the grid delete data_.
    grid_ = new wxGrid(this, wxID_ANY);
    data_ = new KeyTableGridData(host_);
    data_->Reload(order_);
    grid_->SetTable(data_, true);
    grid_->SetRowLabelSize(wxGRID_AUTOSIZE);
    grid_->AutoSizeColumns(false);
    grid_->EnableDragRowSize(false);
    grid_->SetSelectionMode(wxGrid::wxGridSelectRows);

    grid_->Bind(wxEVT_GRID_CELL_CHANGING, &KeyTableWindow::OnCellChanging, this);
    grid_->Bind(wxEVT_GRID_SELECT_CELL, &KeyTableWindow::OnSelectCell, this);
    grid_->Bind(wxEVT_GRID_RANGE_SELECTED, &KeyTableWindow::OnRangeSelected, this);
    grid_->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &KeyTableWindow::OnLabelClick, this);
    grid_->Bind(wxEVT_KEY_DOWN, &KeyTableWindow::OnKeyDown, this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid_, 1, wxEXPAND);
    SetSizer(sizer);
    PlaceBeside(*designer);
    ShowLayout();
}

KeyTableWindow::~KeyTableWindow() = default;

// Asks for 900 by 420 device-independent pixels on the display that shows the designer, or on
// display 0 when none is found. The sizes are turned into a Rect with right and bottom edges for
// PlaceBesideOwner.
void KeyTableWindow::PlaceBeside(const wxWindow& designer) {
    const wxSize wanted = FromDIP(wxSize(900, 420));
    const int index = wxDisplay::GetFromWindow(&designer);
    const wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
    const wxRect area = display.GetClientArea();
    const wxRect owner = designer.GetScreenRect();
    const WindowBox place =
        PlaceBesideOwner({owner.x, owner.y, owner.width, owner.height}, wanted.x, wanted.y,
                         Rect{area.x, area.y, area.x + area.width, area.y + area.height});
    SetSize(place.X, place.Y, place.Width, place.Height);
}

const std::vector<int>& KeyTableWindow::RowSlots() const {
    return data_->Slots();
}

// Rows past the current count are dropped. Sorting lets ShowLayout compare the list with its own.
std::vector<int> KeyTableWindow::SelectedRows() const {
    std::vector<int> rows;
    for (const int row : grid_->GetSelectedRows()) {
        if (row >= 0 && static_cast<size_t>(row) < RowSlots().size())
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Reloads the rows, then moves the cursor to the primary key's row and selects the rows of every
// selected slot. showing_ is held while this is done, so the select events it raises are not sent
// back as a new selection.
void KeyTableWindow::ShowLayout() {
    data_->Reload(order_);
    const KeySelection& selection = host_.Keys().Selection;
    std::vector<int> rows;
    for (const int slot : selection.Slots()) {
        const int row = data_->RowOfSlot(slot);
        if (row >= 0)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    const int primaryRow = data_->RowOfSlot(selection.Primary());
    showing_ = true;
    // The cursor moves only when the primary key has a row and the cursor is elsewhere. It keeps
    // its column, or column 0 if there is none.
    if (primaryRow >= 0 && grid_->GetGridCursorRow() != primaryRow) {
        const int col = std::max(grid_->GetGridCursorCol(), 0);
        grid_->SetGridCursor(primaryRow, col);
        grid_->MakeCellVisible(primaryRow, col);
    }
    // The rows are chosen again only when they differ, so a selection being dragged out stays.
    if (rows != SelectedRows()) {
        grid_->ClearSelection();
        for (const int row : rows)
            grid_->SelectRow(row, true);
    }
    showing_ = false;
    // Values are read live, so a redraw is enough to show the table's current content.
    grid_->ForceRefresh();
}

// Skipped while OnCellChanging is carrying out an entry, so the editor is not saved a second time
// from inside that change.
void KeyTableWindow::CommitEdit() {
    if (!entering_ && grid_->IsCellEditControlEnabled())
        grid_->SaveEditControlValue();
}

// The grid stores nothing itself: the edit rules decide, and the cell shows what they stored.
void KeyTableWindow::OnCellChanging(wxGridEvent& event) {
    // The veto keeps the grid from storing the text; the cell later shows whatever the command
    // left in the table.
    event.Veto();
    const int row = event.GetRow();
    if (row < 0 || static_cast<size_t>(row) >= RowSlots().size())
        return;
    const int slot = RowSlots()[static_cast<size_t>(row)];
    const TableColumn column = KeyTableGridData::ColumnAt(event.GetCol());
    const std::string text = event.GetString().utf8_string();
    entering_ = true;
    host_.Run([&](KeyTable& keys, const Scale& scale) {
        return KeyTableCellCommand(keys, scale, slot, column, text);
    });
    entering_ = false;
}

// The grid tells of a click in several steps (the cursor, then the rows); the keys follow once
// the rows have settled.
void KeyTableWindow::RowsChosen() {
    // choosing_ merges the cursor and range events of one click into a single deferred
    // SelectRowKeys. showing_ ignores the events ShowLayout causes.
    if (showing_ || choosing_)
        return;
    choosing_ = true;
    CallAfter([this] {
        choosing_ = false;
        SelectRowKeys();
    });
}

// The selected rows give the slots in row order. The cursor's row gives the primary slot, or -1
// when the cursor is outside the rows.
void KeyTableWindow::SelectRowKeys() {
    std::vector<int> slots;
    for (const int row : SelectedRows())
        slots.push_back(RowSlots()[static_cast<size_t>(row)]);
    const int cursor = grid_->GetGridCursorRow();
    const int primary = cursor >= 0 && static_cast<size_t>(cursor) < RowSlots().size()
                            ? RowSlots()[static_cast<size_t>(cursor)]
                            : -1;
    host_.Run([&](KeyTable& keys, const Scale&) {
        return SelectKeysFromTableCommand(keys, slots, primary);
    });
}

void KeyTableWindow::OnSelectCell(wxGridEvent& event) {
    event.Skip();
    RowsChosen();
}

void KeyTableWindow::OnRangeSelected(wxGridRangeSelectEvent& event) {
    event.Skip();
    RowsChosen();
}

// A click on a column's title sorts by it, a second click the other way round.
void KeyTableWindow::OnLabelClick(wxGridEvent& event) {
    // Only clicks on column titles sort. Row labels and the corner go on to the grid.
    if (event.GetCol() < 0 || event.GetRow() >= 0) {
        event.Skip();
        return;
    }
    const TableColumn column = KeyTableGridData::ColumnAt(event.GetCol());
    // A new column starts ascending, and each further click on it flips the direction: Key, Key,
    // Key gives ascending, descending, ascending.
    order_.Descending = order_.Column == column && !order_.Descending;
    order_.Column = column;
    // The grid's arrow shows the same direction as order_.
    grid_->SetSortingColumn(event.GetCol(), !order_.Descending);
    ShowLayout();
}

void KeyTableWindow::OnKeyDown(wxKeyEvent& event) {
    // Only Ctrl+V with no other modifier is handled here, and it is not skipped, so the grid never
    // sees it. Every other key goes on to the grid.
    if (event.GetKeyCode() == 'V' && event.GetModifiers() == wxMOD_CONTROL) {
        wxClipboardLocker locker;
        wxTextDataObject text;
        // The double negation tests whether the clipboard opened.
        if (!!locker && wxTheClipboard->GetData(text))
            PasteText(text.GetText().utf8_string());
        return;
    }
    event.Skip();
}

void KeyTableWindow::PasteText(const std::string& text) {
    // Pasting starts at the cursor cell, or at row 0 and column 0 when there is no cursor. The
    // place carries the row slots and columns that the command maps the text onto.
    const int row = std::max(grid_->GetGridCursorRow(), 0);
    const int col = std::max(grid_->GetGridCursorCol(), 0);
    const PastePlace place{RowSlots(), WrittenTableColumns(), static_cast<size_t>(row),
                           static_cast<size_t>(col)};
    host_.Run([&](KeyTable& keys, const Scale& scale) {
        return PasteIntoKeyTableCommand(keys, scale, place, text);
    });
}

}  // namespace marlo
