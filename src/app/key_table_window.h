#pragma once

#include <wx/frame.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/command_result.h"
#include "editing/key_table_commands.h"
#include "model/key_table.h"
#include "model/scale.h"

class wxGrid;
class wxGridEvent;
class wxGridRangeSelectEvent;
class wxKeyEvent;

namespace marlo {

class KeyTableGridData;

// What the key table window needs of the designer: the layout, and the one path every command
// takes (the designer commits its own open editors first and carries out the result).
struct KeyTableHost {
    std::function<const KeyTable&()> Keys;
    std::function<void(const std::function<CommandResult(KeyTable&, const Scale&)>&)> Run;
};

// View > Key Table: one row per used key beside the designer, a column per value. Cells edit
// through the key grid's rules, each edit one undo step; the rows chosen (Ctrl and Shift add to
// them) are the keys selected on the canvas and the other way round, the row of the grid's cursor
// the primary key; a click on a column's title sorts the
// rows (the view only); Ctrl+V pastes a spreadsheet's tab-separated block as one undo step. A key
// value another key sends too is marked red.
class KeyTableWindow : public wxFrame {
public:
    KeyTableWindow(wxWindow* designer, KeyTableHost host);
    ~KeyTableWindow() override;

    // Shows the layout as it is now: rows, values, marks and the selected key's row.
    void ShowLayout();
    // Beside the designer, wholly on the designer's screen.
    void PlaceBeside(const wxWindow& designer);
    // Enters a value being typed into a cell.
    void CommitEdit();
    // Pastes a tab-separated block at the grid's cursor.
    void PasteText(const std::string& text);

    wxGrid* Grid() const { return grid_; }
    const std::vector<int>& RowSlots() const;
    const KeyTableOrder& Order() const { return order_; }

private:
    void OnCellChanging(wxGridEvent& event);
    void OnSelectCell(wxGridEvent& event);
    void OnRangeSelected(wxGridRangeSelectEvent& event);
    void OnLabelClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    std::vector<int> SelectedRows() const;  // ascending
    void RowsChosen();
    void SelectRowKeys();

    KeyTableHost host_;
    wxGrid* grid_ = nullptr;
    KeyTableGridData* data_ = nullptr;  // owned by the grid
    KeyTableOrder order_;
    bool showing_ = false;   // the window itself is moving the grid's cursor
    bool entering_ = false;  // a cell's value is going through the edit rules
    bool choosing_ = false;  // the keys follow the rows chosen once the grid is idle
};

}  // namespace marlo
