/*
 * Provides a modal legend font chooser with a face list, a point size, a weight, three effect
 * boxes and a sample line. The constructor seeds each control from the initial font, or from the
 * normal GUI font when that is invalid. ChosenFont reads the controls back into a wxFont, and
 * ShowSample sets that font on the sample after any control event. RunLegendFontDialog shows the
 * dialog and returns ChosenFont on OK, or an invalid font otherwise.
 */
#include "properties/legend_font_dialog.h"

#include <wx/fontenum.h>
#include <wx/sizer.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "model/user_text.h"
#include "properties/wx_user_text.h"

namespace marlo {
namespace {

// A weight's name is kept untranslated and translated when appended to the choice.
struct WeightEntry {
    const char* Name;
    int Weight;
};

// The choice's positions equal these indexes, so WeightPosition's result and ChosenFont's lookup
// index this table directly.
constexpr std::array<WeightEntry, 9> kWeights = {{
    {TrNoop("Thin"), 100},
    {TrNoop("Extra light"), 200},
    {TrNoop("Light"), 300},
    {TrNoop("Normal"), 400},
    {TrNoop("Medium"), 500},
    {TrNoop("Semi bold"), 600},
    {TrNoop("Bold"), 700},
    {TrNoop("Extra bold"), 800},
    {TrNoop("Heavy"), 900},
}};

// The initial size is clamped into this range, so a 0 pt font starts at 1 and a 600 pt font starts
// at 400.
constexpr double kMinPoints = 1.0;
constexpr double kMaxPoints = 400.0;
// The face list is at least ten text lines tall.
constexpr int kFaceListRows = 10;

// Installed faces, sorted as a user looks for them, with the font's own face even when it is
// not installed (a layout made elsewhere), so OK without a pick keeps it.
wxArrayString FaceNames(const wxString& ownFace) {
    // Adding the own face before sorting lets FindString select it later. Index with false ignores
    // case, so "arial" is not added beside "Arial".
    wxArrayString faces = wxFontEnumerator::GetFacenames();
    if (!ownFace.empty() && faces.Index(ownFace, false) == wxNOT_FOUND)
        faces.Add(ownFace);
    faces.Sort([](const wxString& a, const wxString& b) { return a.CmpNoCase(b); });
    return faces;
}

// Picks the nearest table weight; with strict < a tie keeps the lighter entry. 550 is 50 from both
// Medium and Semi bold and gets Medium; 1000 gets Heavy.
int WeightPosition(int weight) {
    int best = 0;
    for (size_t i = 0; i < kWeights.size(); ++i) {
        if (std::abs(kWeights[i].Weight - weight) < std::abs(kWeights[best].Weight - weight))
            best = static_cast<int>(i);
    }
    return best;
}

}  // namespace

LegendFontDialog::LegendFontDialog(wxWindow* parent, const wxFont& initial)
    : wxDialog(parent, wxID_ANY, TrWx("Font"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    // A default-constructed or otherwise invalid font falls back to the GUI's normal font.
    const wxFont start = initial.IsOk() ? initial : *wxNORMAL_FONT;
    // Kept so ChosenFont can still return this face when the list has no selection, for example
    // for an empty face name.
    initialFace_ = start.GetFaceName();

    faceList_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              FaceNames(initialFace_), wxLB_SINGLE);
    faceList_->SetMinSize(wxSize(FromDIP(220), faceList_->GetCharHeight() * kFaceListRows));
    // Matches ignoring case. When there is no match the list stays unselected.
    const int facePosition = faceList_->FindString(initialFace_);
    if (facePosition != wxNOT_FOUND) {
        faceList_->SetSelection(facePosition);
        faceList_->EnsureVisible(facePosition);
    }

    size_ = new wxSpinCtrlDouble(
        this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, kMinPoints,
        kMaxPoints, std::clamp(start.GetFractionalPointSize(), kMinPoints, kMaxPoints), 1.0);
    size_->SetDigits(2);

    weight_ = new wxChoice(this, wxID_ANY);
    for (const WeightEntry& entry : kWeights)
        weight_->Append(TrWx(entry.Name));
    weight_->SetSelection(WeightPosition(start.GetNumericWeight()));

    italic_ = new wxCheckBox(this, wxID_ANY, TrWx("Italic"));
    // Italic and slant both tick the box. ChosenFont writes only Italic, so a slanted start comes
    // back italic.
    italic_->SetValue(start.GetStyle() != wxFONTSTYLE_NORMAL);
    underline_ = new wxCheckBox(this, wxID_ANY, TrWx("Underline"));
    underline_->SetValue(start.GetUnderlined());
    strikeOut_ = new wxCheckBox(this, wxID_ANY, TrWx("Strike-out"));
    strikeOut_->SetValue(start.GetStrikethrough());

    // A fixed size without auto-resize keeps the layout still while larger sample fonts are
    // applied.
    sample_ = new wxStaticText(this, wxID_ANY, "AaBbYyZz 123", wxDefaultPosition,
                               FromDIP(wxSize(260, 60)), wxST_NO_AUTORESIZE);

    // Two columns: each caption beside its control.
    auto* settings = new wxFlexGridSizer(2, wxSize(FromDIP(8), FromDIP(6)));
    settings->Add(new wxStaticText(this, wxID_ANY, TrWx("Size (pt)")),
                  wxSizerFlags().CenterVertical());
    settings->Add(size_, wxSizerFlags().Expand());
    settings->Add(new wxStaticText(this, wxID_ANY, TrWx("Weight")),
                  wxSizerFlags().CenterVertical());
    settings->Add(weight_, wxSizerFlags().Expand());
    auto* effects = new wxBoxSizer(wxVERTICAL);
    effects->Add(settings, wxSizerFlags().Expand());
    for (wxCheckBox* box : {italic_, underline_, strikeOut_})
        effects->Add(box, wxSizerFlags().Border(wxTOP));

    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    choices->Add(faceList_, wxSizerFlags(1).Expand());
    choices->Add(effects, wxSizerFlags().Border(wxLEFT));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(choices, wxSizerFlags(1).Expand().Border());
    top->Add(sample_, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT));
    // The standard sizer's buttons carry wxID_OK and wxID_CANCEL, which ShowModal returns and
    // RunLegendFontDialog tests.
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border());
    SetSizerAndFit(top);

    // Any change of a control shows itself in the sample.
    const auto showSample = [this](wxEvent& event) {
        // Skip leaves the control's own handling of the event in place.
        event.Skip();
        ShowSample();
    };
    faceList_->Bind(wxEVT_LISTBOX, showSample);
    size_->Bind(wxEVT_SPINCTRLDOUBLE, showSample);
    weight_->Bind(wxEVT_CHOICE, showSample);
    for (wxCheckBox* box : {italic_, underline_, strikeOut_})
        box->Bind(wxEVT_CHECKBOX, showSample);
    // Shows the starting font before any change is made.
    ShowSample();
}

wxFont LegendFontDialog::ChosenFont() const {
    const int facePosition = faceList_->GetSelection();
    // With nothing selected, OK returns the starting face.
    const wxString face =
        facePosition == wxNOT_FOUND ? initialFace_ : faceList_->GetString(facePosition);
    const int weightPosition = weight_->GetSelection();
    // Falls back to Normal, 400, when the choice has no selection.
    const int weight =
        weightPosition == wxNOT_FOUND ? 400 : kWeights[static_cast<size_t>(weightPosition)].Weight;
    return wxFont(wxFontInfo(size_->GetValue())
                      .FaceName(face)
                      .Weight(weight)
                      .Italic(italic_->GetValue())
                      .Underlined(underline_->GetValue())
                      .Strikethrough(strikeOut_->GetValue()));
}

void LegendFontDialog::ShowSample() {
    sample_->SetFont(ChosenFont());
    sample_->Refresh();
}

wxFont RunLegendFontDialog(wxWindow* parent, const wxFont& initial) {
    LegendFontDialog dialog(parent, initial);
    if (dialog.ShowModal() != wxID_OK)
        return wxFont();
    return dialog.ChosenFont();
}

}  // namespace marlo
