#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace marlo {

// The legend font chooser: face, size in points, weight, italic, underline and strike-out, with a
// sample. GTK's own font chooser offers no underline or strike-out, which legends may use.
class LegendFontDialog : public wxDialog {
public:
    LegendFontDialog(wxWindow* parent, const wxFont& initial);

    // The font the controls describe now.
    wxFont ChosenFont() const;

    wxListBox* FaceList() const { return faceList_; }
    wxSpinCtrlDouble* SizeControl() const { return size_; }
    wxChoice* WeightChoice() const { return weight_; }
    wxCheckBox* ItalicBox() const { return italic_; }
    wxCheckBox* UnderlineBox() const { return underline_; }
    wxCheckBox* StrikeOutBox() const { return strikeOut_; }
    wxStaticText* Sample() const { return sample_; }

private:
    void ShowSample();

    wxListBox* faceList_ = nullptr;
    wxSpinCtrlDouble* size_ = nullptr;
    wxChoice* weight_ = nullptr;
    wxCheckBox* italic_ = nullptr;
    wxCheckBox* underline_ = nullptr;
    wxCheckBox* strikeOut_ = nullptr;
    wxStaticText* sample_ = nullptr;
    wxString initialFace_;
};

// Runs the chooser modally from the font; the chosen font on OK, an invalid font on Cancel.
wxFont RunLegendFontDialog(wxWindow* parent, const wxFont& initial);

}  // namespace marlo
