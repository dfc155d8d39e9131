/*
 * Builds the Key Combination dialog, which edits the caller's KeyCombination live as the user
 * works it. Controls are laid out from dialog-unit places through PlaceWindows, which lets
 * translated texts grow. Each way in (a list selection, a typed name, a modifier click or a key
 * pressed in the press field) changes combo_ through the combination helpers and then redraws the
 * boxes or the label through ShowModifiers and ShowCombination. A typed name the list lacks shows
 * the refusal mark and disables OK until a later valid entry clears it.
 */
#include "properties/shortcut_dialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <vector>

#include "model/user_text.h"
#include "properties/fitted_windows.h"
#include "properties/toolkit_key_codes.h"
#include "properties/wx_user_text.h"

namespace marlo {
namespace {

wxString FromView(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// Control places in dialog units, as the dialog was laid out.
struct Place {
    int X, Y, W, H;
};
constexpr Place kOkPlace{198, 108, 50, 14};
constexpr Place kCancelPlace{252, 108, 50, 14};
// The constructor indexes this alongside kModifierBoxes, so box i takes place i: the two lists
// must keep the same order, and kModifierBoxes may hold at most four boxes.
constexpr std::array<Place, 4> kBoxPlaces = {{
    {32, 29, 28, 10},   // Win
    {74, 29, 25, 10},   // Alt
    {116, 29, 31, 10},  // Shift
    {163, 29, 27, 10},  // Ctrl
}};
constexpr Place kKeyListPlace{205, 27, 63, 12};
constexpr Place kLabelPlace{33, 67, 238, 8};
constexpr Place kRefusalPlace{150, 42, 118, 8};
constexpr Place kPressCaptionPlace{33, 84, 60, 8};
constexpr Place kPressFieldPlace{95, 82, 173, 12};
constexpr Place kDialogPlace{0, 0, 309, 129};

constexpr unsigned char kRefusalRed = 0xC0;

// Keys that keep their meaning in the dialog when pressed without a modifier: Tab and Shift+Tab
// move the focus, Enter presses OK, Escape cancels.
bool IsDialogKey(int wxKeyCode, uint8_t held) {
    // Ctrl+Tab is not a dialog key: it falls through to ComboKeyCodeOfPress, which maps WXK_TAB to
    // a code, so it becomes the combination.
    if (wxKeyCode == WXK_TAB)
        return held == 0 || held == kModShift;
    // With any modifier held, Enter and Escape are taken as combination keys instead.
    return held == 0 && (wxKeyCode == WXK_RETURN || wxKeyCode == WXK_ESCAPE);
}

}  // namespace

// The combination set gives nothing for modifier keys and for keypad keys reported under
// main-block names.
std::optional<uint8_t> ComboKeyCodeOfPress(int wxKeyCode) {
    return KeyCodeOfPressedKey(wxKeyCode, PressedKeySet::CombinationMainKey);
}

uint8_t ModifiersOfPress(int wxModifiers) {
    uint8_t bits = 0;
    if ((wxModifiers & wxMOD_CONTROL) != 0)
        bits |= kModCtrl;
    if ((wxModifiers & wxMOD_SHIFT) != 0)
        bits |= kModShift;
    if ((wxModifiers & wxMOD_ALT) != 0)
        bits |= kModAlt;
    if ((wxModifiers & wxMOD_META) != 0)
        bits |= kModWin;
    return bits;
}

ShortcutDialog::ShortcutDialog(wxWindow* parent, KeyCombination& combo)
    : wxDialog(parent, wxID_ANY, TrWx(kKeyCombinationCaption)), combo_(combo) {
    const auto rect = [this](const Place& p) {
        return wxRect(ConvertDialogToPixels(wxPoint(p.X, p.Y)),
                      ConvertDialogToPixels(wxSize(p.W, p.H)));
    };
    // In another language the texts take the room they need, their neighbours move along and the
    // dialog grows around them.
    std::vector<WindowPlace> places;
    // Windows are only recorded here; PlaceWindows positions them all at once after every control
    // exists.
    const auto place = [&](wxWindow* window, const Place& p) {
        places.push_back({.Window = window, .Place = rect(p)});
    };

    auto* ok = new wxButton(this, wxID_OK, TrWx("OK"));
    place(ok, kOkPlace);
    ok->SetDefault();
    place(new wxButton(this, wxID_CANCEL, TrWx("Cancel")), kCancelPlace);

    for (size_t i = 0; i < kModifierBoxes.size(); ++i) {
        const ModifierBox& box = kModifierBoxes[i];
        boxes_[i] = new wxCheckBox(this, wxID_ANY, TrWx(box.Caption));
        place(boxes_[i], kBoxPlaces[i]);
        const uint8_t bit = box.Bit;
        boxes_[i]->Bind(wxEVT_CHECKBOX,
                        [this, bit](wxCommandEvent& event) { OnModifierClicked(event, bit); });
    }

    keyList_ = new wxComboBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                              nullptr, wxCB_DROPDOWN);
    place(keyList_, kKeyListPlace);
    keyList_->Bind(wxEVT_COMBOBOX, &ShortcutDialog::OnKeySelected, this);

    // The placeholder is replaced by ShowCombination before the dialog shows; wxST_NO_AUTORESIZE
    // keeps the placed width.
    label_ = new wxStaticText(this, wxID_ANY, "Static", wxDefaultPosition, wxDefaultSize,
                              wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    place(label_, kLabelPlace);

    refusal_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    place(refusal_, kRefusalPlace);
    refusal_->SetForegroundColour(wxColour(kRefusalRed, 0, 0));
    refusal_->Hide();

    place(new wxStaticText(this, wxID_ANY, TrWx("Press the keys:")), kPressCaptionPlace);
    pressField_ = new wxTextCtrl(this, wxID_ANY, wxString());
    place(pressField_, kPressFieldPlace);
    pressField_->SetToolTip(
        TrWx("Press a combination here (Ctrl+Shift+F1, F5, a keypad key) to set the boxes and the "
             "key."));
    pressField_->Bind(wxEVT_KEY_DOWN, &ShortcutDialog::OnKeyPressed, this);
    // Only the keys pressed write into this field.
    pressField_->Bind(wxEVT_CHAR, [](wxKeyEvent&) {});

    // The client size comes from PlaceWindows, so a grown translation enlarges the dialog.
    SetClientSize(PlaceWindows(places, rect(kDialogPlace).GetSize()));
    // Read after placement, so ShowRefusal widens from the fitted rect rather than the nominal
    // one.
    refusalPlace_ = refusal_->GetRect();

    // Fill from the combination; selecting programmatically sends no selection event.
    ShowModifiers();
    keyList_->SetValue("a");
    const auto table = ComboKeyTable();
    // Inserted in table order, so a list position is a table index; OnKeySelected and OnKeyPressed
    // rely on that.
    for (size_t i = 0; i < table.size(); ++i)
        keyList_->Insert(FromView(table[i].Name), static_cast<unsigned>(i));
    keyList_->SetSelection(0);
    // Bound after filling, so that filling is not taken for typing.
    keyList_->Bind(wxEVT_TEXT, &ShortcutDialog::OnKeyTyped, this);
    wxArrayString names;
    for (const KeycodeEntry& entry : table)
        names.Add(FromView(entry.Name));
    keyList_->AutoComplete(names);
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
    // The label is redrawn only when ChooseComboKey reports true.
    if (ChooseComboKey(combo_, keyList_->GetSelection()))
        ShowCombination();
}

void ShortcutDialog::OnKeyTyped(wxCommandEvent& /*event*/) {
    const wxString typed = keyList_->GetValue();
    const std::optional<int> position = ComboKeyPositionNamed(typed.utf8_string());
    // An empty field asks for a key and any other text is named in the message; combo_ is left as
    // it was.
    if (!position) {
        ShowRefusal(typed.empty() ? TrWx("Choose a key")
                                  : TrWx("No key is named \"%1\"", typed.utf8_string()));
        return;
    }
    ShowRefusal(wxString());
    ChooseComboKey(combo_, *position);
    ShowCombination();
}

void ShortcutDialog::ShowRefusal(const wxString& reason) {
    const bool refused = !reason.empty();
    refusal_->SetLabelText(reason);
    // A longer translation reaches further left, up to the dialog's margin, and takes the height
    // of its script; its right edge stays under the key list. The space down to the combination
    // label is free.
    if (TextsTranslated()) {
        const wxRect place = refusalPlace_;
        const wxSize needed = TextSize(*refusal_);
        // The room from the Win box's left edge to the mark's right edge: before fitting, the mark
        // ends at 268 dialog units and the box starts at 32, about 236 units.
        const int widest =
            place.GetRight() + 1 - ConvertDialogToPixels(wxPoint(kBoxPlaces[0].X, 0)).x;
        // Never narrower than laid out; the max keeps clamp's upper bound at least its lower one
        // when the room is narrower than the place.
        const int width =
            std::clamp(needed.x, place.GetWidth(), std::max(widest, place.GetWidth()));
        // The right edge stays put and the left edge moves out by the extra width.
        refusal_->SetSize(place.GetRight() + 1 - width, place.GetTop(), width,
                          std::max(needed.y, place.GetHeight()));
    }
    refusal_->Show(refused);
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(!refused);
}

void ShortcutDialog::OnKeyPressed(wxKeyEvent& event) {
    const uint8_t held = ModifiersOfPress(event.GetModifiers());
    const int wxCode = event.GetKeyCode();
    // Skipped events keep the dialog's default handling of focus, OK and Cancel.
    if (IsDialogKey(wxCode, held)) {
        event.Skip();
        return;
    }
    const std::optional<uint8_t> code = ComboKeyCodeOfPress(wxCode);
    if (!code)
        return;  // a modifier on its own, or a key the list does not hold
    PressCombination(combo_, held, *code);
    // ChangeValue sends no text event, so writing the field triggers no handler.
    pressField_->ChangeValue(wxString::FromUTF8(CombinationText(held, *code)));
    ShowModifiers();
    const auto table = ComboKeyTable();
    // Selects the list entry with the pressed code; programmatic selection sends no event, so
    // OnKeySelected does not run again.
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].Code == *code)
            keyList_->SetSelection(static_cast<int>(i));
    }
    // The pressed key replaces whatever was typed, so any earlier refusal is cleared.
    ShowRefusal(wxString());
    ShowCombination();
}

void ShortcutDialog::ShowModifiers() {
    for (size_t i = 0; i < kModifierBoxes.size(); ++i)
        boxes_[i]->SetValue((combo_.ComboModifiers & kModifierBoxes[i].Bit) != 0);
}

void ShortcutDialog::OnModifierClicked(wxCommandEvent& event, uint8_t bit) {
    const bool ticked = event.IsChecked();
    // When the helper refuses the untick, the box is ticked again and the user is told to choose a
    // modifier.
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
    // combo is reset before the dialog and edited live, so after Cancel it still holds whatever
    // was composed.
    combo = KeyCombination{};
    ShortcutDialog dialog(parent, combo);
    return dialog.ShowModal() == wxID_OK;
}

}  // namespace marlo
