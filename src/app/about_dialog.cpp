#include "app/about_dialog.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <vector>

#include "app/app_icon.h"
#include "app/dialog_units.h"
#include "properties/fitted_windows.h"
#include "properties/wx_user_text.h"

namespace marlo {

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, TrWx("About Dovan_Utility"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    // In another language the texts take the room they need and the box grows around them.
    std::vector<WindowPlace> places;
    // Texts keep at least their natural size in English too: the desktop font may be larger than
    // the layout's.
    auto place = [&](wxWindow* window, int x, int y, int width, int height,
                     bool growsInPlace = false) {
        const Rect r = DialogRectToPixels(x, y, width, height);
        places.push_back({.Window = window,
                          .Place = wxRect(FromDIP(wxPoint(r.left, r.top)),
                                          FromDIP(wxSize(r.Width(), r.Height()))),
                          .GrowsInPlace = growsInPlace});
    };
    const wxSize iconSize = FromDIP(wxSize(DialogUnitsToPixelsX(20), DialogUnitsToPixelsY(20)));
    const wxIcon icon =
        MarloUtilityIcons().GetIcon(iconSize, wxIconBundle::FALLBACK_NEAREST_LARGER);
    auto* picture = new wxStaticBitmap(this, wxID_ANY, icon);
    place(picture, 14, 14, 20, 20);
    place(new wxStaticText(this, wxID_ANY, TrWx("Dovan_Utility, Version 1.9")), 42, 14, 114, 8,
          true);
    place(new wxStaticText(this, wxID_ANY, TrWx("Support:")), 41, 26, 29, 8, true);
    place(new wxStaticText(this, wxID_ANY, kSupportAddress), 42, 42, 109, 8, true);
    auto* ok = new wxButton(this, wxID_OK, TrWx("OK"));
    place(ok, 134, 76, 50, 14);
    ok->SetDefault();
    SetClientSize(
        PlaceWindows(places, FromDIP(wxSize(DialogUnitsToPixelsX(191), DialogUnitsToPixelsY(97)))));
    CentreOnParent();
}

}  // namespace marlo
