#pragma once

#include <wx/gdicmn.h>

#include <span>
#include <vector>

class wxWindow;

namespace marlo {

// The window speaks a language other than English: a catalogue of its texts is loaded. Controls
// laid out at fixed places then grow to the sizes their texts need; in English the designed
// places hold exactly.
bool TextsTranslated();

// The size a control needs to show its whole text. A button's best size includes the theme's
// least button width; what its text needs is the size of a button fitted exactly to it. A static
// text's lines measured in its font.
wxSize TextSize(wxWindow& control);

// A control and its designed place in its parent's client pixels.
struct WindowPlace {
    wxWindow* Window = nullptr;
    wxRect Place;
    // The control keeps its right edge and gives up width down to this to the controls that push
    // it from the left (see FixedPlace); it has no text of its own to fit.
    int LeastWidth = 0;
    // In English too the control takes at least its text's size where it stands, moving nothing
    // (a desktop font larger than the layout's).
    bool GrowsInPlace = false;
};

// The places the controls take: the designed ones in English; in another language each control
// grown to its text's size and its neighbours moved along (FitPlacesToTexts).
std::vector<wxRect> FittedPlaces(std::span<const WindowPlace> controls);

// Puts the controls at their fitted places and returns the client size that holds them: the
// designed size, grown where the fitted controls need it.
wxSize PlaceWindows(std::span<const WindowPlace> controls, const wxSize& designed);

}  // namespace marlo
