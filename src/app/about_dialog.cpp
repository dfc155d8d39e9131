#include "app/about_dialog.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/app_icon.h"
#include "app/dialog_units.h"

namespace marlo {

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "About Dovan_Utility", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    auto place = [this](wxWindow* window, int x, int y, int width, int height) {
        const Rect r = DialogRectToPixels(x, y, width, height);
        window->SetSize(
            wxRect(FromDIP(wxPoint(r.left, r.top)), FromDIP(wxSize(r.Width(), r.Height()))));
    };
    const wxSize iconSize = FromDIP(wxSize(DialogUnitsToPixelsX(20), DialogUnitsToPixelsY(20)));
    const wxIcon icon =
        MarloUtilityIcons().GetIcon(iconSize, wxIconBundle::FALLBACK_NEAREST_LARGER);
    auto* picture = new wxStaticBitmap(this, wxID_ANY, icon);
    place(picture, 14, 14, 20, 20);
    place(new wxStaticText(this, wxID_ANY, "Dovan_Utility, Version 1.9"), 42, 14, 114, 8);
    place(new wxStaticText(this, wxID_ANY, "Support:"), 41, 26, 29, 8);
    place(new wxStaticText(this, wxID_ANY, kSupportAddress), 42, 42, 109, 8);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    place(ok, 134, 76, 50, 14);
    ok->SetDefault();
    SetClientSize(FromDIP(wxSize(DialogUnitsToPixelsX(191), DialogUnitsToPixelsY(97))));
    CentreOnParent();
}

}  // namespace marlo
