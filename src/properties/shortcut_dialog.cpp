#include "properties/shortcut_dialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/msgdlg.h>

#include "model/user_text.h"

namespace marlo {
namespace {

wxString FromView(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

wxString TrWx(std::string_view text) {
    return wxString::FromUTF8(Tr(text));
}

// Control places in dialog units, as the dialog was laid out.
struct Place {
    int X, Y, W, H;
};
constexpr Place kOkPlace{198, 108, 50, 14};
constexpr Place kCancelPlace{252, 108, 50, 14};
constexpr std::array<Place, 4> kBoxPlaces = {{
    {32, 29, 28, 10},   // Win
    {74, 29, 25, 10},   // Alt
    {116, 29, 31, 10},  // Shift
    {163, 29, 27, 10},  // Ctrl
}};
constexpr Place kKeyListPlace{205, 27, 63, 12};
constexpr Place kLabelPlace{33, 67, 238, 8};
constexpr Place kDialogPlace{0, 0, 309, 129};

}  // namespace

ShortcutDialog::ShortcutDialog(wxWindow* parent, KeyCombination& combo)
    : wxDialog(parent, wxID_ANY, TrWx(kKeyCombinationCaption)), combo_(combo) {
    const auto pos = [this](const Place& p) { return ConvertDialogToPixels(wxPoint(p.X, p.Y)); };
    const auto size = [this](const Place& p) { return ConvertDialogToPixels(wxSize(p.W, p.H)); };

    auto* ok = new wxButton(this, wxID_OK, TrWx("OK"), pos(kOkPlace), size(kOkPlace));
    ok->SetDefault();
    new wxButton(this, wxID_CANCEL, TrWx("Cancel"), pos(kCancelPlace), size(kCancelPlace));

    for (size_t i = 0; i < kModifierBoxes.size(); ++i) {
        const ModifierBox& box = kModifierBoxes[i];
        boxes_[i] = new wxCheckBox(this, wxID_ANY, TrWx(box.Caption), pos(kBoxPlaces[i]),
                                   size(kBoxPlaces[i]));
        const uint8_t bit = box.Bit;
        boxes_[i]->Bind(wxEVT_CHECKBOX,
                        [this, bit](wxCommandEvent& event) { OnModifierClicked(event, bit); });
    }

    keyList_ = new wxComboBox(this, wxID_ANY, wxString(), pos(kKeyListPlace), size(kKeyListPlace),
                              0, nullptr, wxCB_DROPDOWN);
    keyList_->Bind(wxEVT_COMBOBOX, &ShortcutDialog::OnKeySelected, this);

    label_ = new wxStaticText(this, wxID_ANY, "Static", pos(kLabelPlace), size(kLabelPlace),
                              wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);

    SetClientSize(size(kDialogPlace));

    // Fill from the combination; selecting programmatically sends no selection event.
    for (size_t i = 0; i < kModifierBoxes.size(); ++i)
        boxes_[i]->SetValue((combo_.ComboModifiers & kModifierBoxes[i].Bit) != 0);
    keyList_->SetValue("a");
    const auto table = ComboKeyTable();
    for (size_t i = 0; i < table.size(); ++i)
        keyList_->Insert(FromView(table[i].Name), static_cast<unsigned>(i));
    keyList_->SetSelection(0);
    ShowCombination();
    ok->SetFocus();
}

wxCheckBox* ShortcutDialog::ModifierCheckBox(uint8_t bit) const {
    for (size_t i = 0; i < kModifierBoxes.size(); ++i) {
        if (kModifierBoxes[i].Bit == bit)
            return boxes_[i];
    }
    return nullptr;
}

void ShortcutDialog::OnKeySelected(wxCommandEvent& /*event*/) {
    if (ChooseComboKey(combo_, keyList_->GetSelection()))
        ShowCombination();
}

void ShortcutDialog::OnModifierClicked(wxCommandEvent& event, uint8_t bit) {
    const bool ticked = event.IsChecked();
    if (ClickModifier(combo_, bit, ticked) == ModifierClick::Refused) {
        if (wxCheckBox* box = ModifierCheckBox(bit))
            box->SetValue(true);
        const wxString caption = wxTheApp ? wxTheApp->GetAppName() : wxString();
        wxMessageDialog message(this, TrWx(kChooseModifierMessage), caption, wxOK);
        message.ShowModal();
    }
    ShowCombination();
}

void ShortcutDialog::ShowCombination() {
    // As text, not as a label with mnemonics: the key "7&" would lose its "&" and upset GTK.
    label_->SetLabelText(wxString::FromUTF8(CombinationLabel(combo_)));
}

bool RunKeyCombinationDialog(wxWindow* parent, KeyCombination& combo) {
    combo = KeyCombination{};
    ShortcutDialog dialog(parent, combo);
    return dialog.ShowModal() == wxID_OK;
}

}  // namespace marlo
