#pragma once

#include <wx/dialog.h>

#include <functional>
#include <optional>

#include "editing/add_key_grid.h"

class wxRadioBox;
class wxSpinCtrl;
class wxStaticText;

namespace marlo {

// Arrange > Add Key Grid…: rows, columns, margin and gap in millimetres, and the area the grid
// fills: the whole surface or the bounds of the selected keys. Every change is handed to the
// preview, which shows the grid on the canvas while the dialog is open; the line under the fields
// says how large the keys come out or why there would be none.
class AddKeyGridDialog : public wxDialog {
public:
    using Preview = std::function<void(const KeyGridRequest&)>;

    // selectionBounds: the selected keys' bounds, nothing when no key is selected.
    AddKeyGridDialog(wxWindow* parent, std::optional<MmArea> selectionBounds, Preview preview);

    KeyGridRequest Request() const;

    wxSpinCtrl* RowsField() const { return rows_; }
    wxSpinCtrl* ColumnsField() const { return columns_; }
    wxSpinCtrl* MarginField() const { return margin_; }
    wxSpinCtrl* GapField() const { return gap_; }
    wxRadioBox* AreaChoice() const { return area_; }
    wxStaticText* Outcome() const { return outcome_; }

private:
    void Changed();

    std::optional<MmArea> selectionBounds_;
    Preview preview_;
    wxSpinCtrl* rows_ = nullptr;
    wxSpinCtrl* columns_ = nullptr;
    wxSpinCtrl* margin_ = nullptr;
    wxSpinCtrl* gap_ = nullptr;
    wxRadioBox* area_ = nullptr;
    wxStaticText* outcome_ = nullptr;
};

}  // namespace marlo
