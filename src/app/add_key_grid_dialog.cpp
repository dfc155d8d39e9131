/*
 * Collects the parameters for a grid of keys and shows their effect on every edit. Each of the
 * four spin fields and the area choice calls Changed, which reads the controls through Request,
 * remembers the numbers for the next dialog, asks PlanKeyGrid for a plan, writes its size or its
 * refusal under the fields and hands the request to the preview. The remembered numbers live in a
 * function-local static, so they last for the rest of the run but not across runs. The fill area
 * is not remembered, so each dialog starts on the whole surface.
 */
#include "app/add_key_grid_dialog.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <string>
#include <utility>

#include "model/design_units.h"
#include "properties/fitted_windows.h"
#include "properties/wx_user_text.h"

namespace marlo {
namespace {

// Width in device-independent pixels of the outcome line. When texts are translated it is also the
// width the line wraps at.
constexpr int kOutcomeWidth = 420;

// What the dialog starts with; the last values chosen while the program runs after that.
KeyGridRequest& LastRequest() {
    // Built on the first call only. Changed later overwrites it with rows, columns, margin and gap
    // but never with an area.
    static KeyGridRequest last{.Rows = 2, .Columns = 4};
    return last;
}

}  // namespace

AddKeyGridDialog::AddKeyGridDialog(wxWindow* parent, std::optional<MmArea> selectionBounds,
                                   Preview preview)
    : wxDialog(parent, wxID_ANY, TrWx("Add Key Grid")),
      selectionBounds_(selectionBounds),
      preview_(std::move(preview)) {
    const KeyGridRequest& last = LastRequest();
    auto* fields = new wxFlexGridSizer(2, FromDIP(wxSize(8, 6)));
    // Adds one label and spin control as a row of the two-column grid. Arrow steps and typed text
    // both reach Changed, so the outcome line follows each keystroke and not only committed
    // values.
    const auto addField = [&](const char* label, int value, int low, int high) {
        fields->Add(new wxStaticText(this, wxID_ANY, TrWx(label)), 0, wxALIGN_CENTER_VERTICAL);
        auto* field = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxSP_ARROW_KEYS, low, high, value);
        fields->Add(field, 0, wxEXPAND);
        field->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { Changed(); });
        field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Changed(); });
        return field;
    };
    // Rows and columns may each run from 1 to kSlotCount, and margin and gap from 0 to
    // kSurfaceHeightMm. Every field starts from the last values used.
    rows_ = addField(TrNoop("Rows:"), last.Rows, 1, kSlotCount);
    columns_ = addField(TrNoop("Columns:"), last.Columns, 1, kSlotCount);
    margin_ = addField(TrNoop("Margin (mm):"), last.Margin, 0, kSurfaceHeightMm);
    gap_ = addField(TrNoop("Gap (mm):"), last.Gap, 0, kSurfaceHeightMm);

    const wxString choices[] = {TrWx("The whole surface"), TrWx("The selected keys' bounds")};
    area_ = new wxRadioBox(this, wxID_ANY, TrWx("Fill"), wxDefaultPosition, wxDefaultSize, 2,
                           choices, 1);
    // Without selection bounds the second choice cannot be picked. Request therefore only
    // substitutes bounds that exist.
    area_->Enable(1, selectionBounds_.has_value());
    area_->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { Changed(); });

    // Wide enough for the longest refusal, so the dialog does not change size while typing. A
    // translation's longer refusals break onto a second line.
    outcome_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                FromDIP(wxSize(kOutcomeWidth, -1)), wxST_NO_AUTORESIZE);
    // A translated outcome gets room for two text lines plus 2 pixels, because Changed wraps it.
    // An untranslated one keeps its single fixed-width line.
    if (TextsTranslated())
        outcome_->SetMinSize(wxSize(FromDIP(kOutcomeWidth), 2 * outcome_->GetCharHeight() + 2));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 0, wxEXPAND | wxALL, FromDIP(10));
    column->Add(area_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    column->Add(outcome_, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(10));
    SetSizerAndFit(column);
    rows_->SetFocus();
    // Runs once after every control exists. The first outcome line and the first preview are then
    // ready before the dialog is shown.
    Changed();
}

// The area stays at the request's default (the whole surface) unless the second choice is picked
// and bounds were given.
KeyGridRequest AddKeyGridDialog::Request() const {
    KeyGridRequest request{.Rows = rows_->GetValue(),
                           .Columns = columns_->GetValue(),
                           .Margin = margin_->GetValue(),
                           .Gap = gap_->GetValue()};
    if (area_->GetSelection() == 1 && selectionBounds_)
        request.Area = *selectionBounds_;
    return request;
}

// Controls created before the last one can already send text events, hence the null checks.
void AddKeyGridDialog::Changed() {
    if (rows_ == nullptr || columns_ == nullptr || margin_ == nullptr || gap_ == nullptr ||
        area_ == nullptr || outcome_ == nullptr)
        return;  // still being built
    const KeyGridRequest request = Request();
    // Copies only the four numbers, so the area picked in this dialog does not carry over to the
    // next one.
    LastRequest() = KeyGridRequest{.Rows = request.Rows,
                                   .Columns = request.Columns,
                                   .Margin = request.Margin,
                                   .Gap = request.Gap};
    const KeyGridPlan plan = PlanKeyGrid(request);
    if (plan.Refusal) {
        outcome_->SetLabel(wxString::FromUTF8(*plan.Refusal));
    } else {
        // With no refusal, the line reports how many keys were planned and the width and height of
        // the first one.
        const MmArea& key = plan.Keys.front();
        outcome_->SetLabel(TrWx("%1 keys of %2 x %3 mm", plan.Keys.size(), key.Width, key.Height));
    }
    // Wrap breaks the label that is set now, so it has to follow every SetLabel.
    if (TextsTranslated())
        outcome_->Wrap(FromDIP(kOutcomeWidth));
    // The preview is optional; an empty function is skipped.
    if (preview_)
        preview_(request);
}

}  // namespace marlo
