/*
 * Places wxWidgets controls at their designed positions, or, when a translation catalogue is
 * loaded, at positions grown to fit their measured texts. FittedPlaces measures each labelled
 * control with TextSize and runs FitPlacesToTexts. PlaceWindows applies the resulting rectangles
 * and computes the client size from the designed and fitted places.
 */
#include "properties/fitted_windows.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/window.h>

#include <vector>

#include "properties/fitted_places.h"
#include "properties/wx_user_text.h"

namespace marlo {
namespace {

Rect ToRect(const wxRect& r) {
    // Rect holds right and bottom edges where wxRect holds width and height; ToWxRect converts
    // back.
    return Rect{r.GetLeft(), r.GetTop(), r.GetLeft() + r.GetWidth(), r.GetTop() + r.GetHeight()};
}

wxRect ToWxRect(const Rect& r) {
    return wxRect(r.left, r.top, static_cast<int>(r.Width()), static_cast<int>(r.Height()));
}

}  // namespace

bool TextsTranslated() {
    const wxTranslations* translations = wxTranslations::Get();
    return translations != nullptr && translations->IsLoaded(kCatalogueDomain);
}

wxSize TextSize(wxWindow& control) {
    // A text that keeps its size reports that size as its best one: its lines are measured.
    if (wxDynamicCast(&control, wxStaticText) != nullptr) {
        // A client DC set to the control's font measures the label line by line, giving the widest
        // line and the total height.
        wxClientDC dc(&control);
        dc.SetFont(control.GetFont());
        return dc.GetMultiLineTextExtent(control.GetLabel());
    }
    auto* button = wxDynamicCast(&control, wxButton);
    if (button == nullptr)
        return control.GetBestSize();
    // A hidden throwaway button with the same parent and label, made with wxBU_EXACTFIT, gives the
    // text's size without the theme's least width; it is destroyed once measured.
    auto* exact = new wxButton(button->GetParent(), wxID_ANY, button->GetLabel(), wxDefaultPosition,
                               wxDefaultSize, wxBU_EXACTFIT);
    exact->Hide();
    const wxSize size = exact->GetBestSize();
    exact->Destroy();
    return size;
}

std::vector<wxRect> FittedPlaces(std::span<const WindowPlace> controls) {
    std::vector<wxRect> places;
    // Untranslated texts: nothing moves, and only a labelled GrowsInPlace control grows, taking
    // the larger of its designed and text sizes in each direction.
    if (!TextsTranslated()) {
        for (const WindowPlace& control : controls) {
            wxRect place = control.Place;
            if (control.GrowsInPlace && !control.Window->GetLabel().empty()) {
                wxSize size = place.GetSize();
                size.IncTo(TextSize(*control.Window));
                place.SetSize(size);
            }
            places.push_back(place);
        }
        return places;
    }
    std::vector<FixedPlace> fixed;
    for (const WindowPlace& control : controls) {
        FixedPlace place{.Place = ToRect(control.Place), .LeastWidth = control.LeastWidth};
        // LeastWidth controls and controls without a label are not measured and keep needed sizes
        // of 0.
        if (control.LeastWidth == 0 && !control.Window->GetLabel().empty()) {
            const wxSize needed = TextSize(*control.Window);
            place.NeededWidth = needed.x;
            place.NeededHeight = needed.y;
        }
        fixed.push_back(place);
    }
    // The fitted rectangles come back in input order, so places[i] belongs to controls[i].
    for (const Rect& r : FitPlacesToTexts(fixed))
        places.push_back(ToWxRect(r));
    return places;
}

wxSize PlaceWindows(std::span<const WindowPlace> controls, const wxSize& designed) {
    const std::vector<wxRect> places = FittedPlaces(controls);
    std::vector<FixedPlace> fixed;
    std::vector<Rect> fitted;
    for (size_t i = 0; i < controls.size(); ++i) {
        controls[i].Window->SetSize(places[i]);
        // Only the designed places are passed on; AreaAroundFittedPlaces does not read the needed
        // sizes.
        fixed.push_back({.Place = ToRect(controls[i].Place)});
        fitted.push_back(ToRect(places[i]));
    }
    const AreaSize area = AreaAroundFittedPlaces(fixed, fitted, {designed.x, designed.y});
    return wxSize(area.Width, area.Height);
}

}  // namespace marlo
