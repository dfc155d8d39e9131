#include "app/about_dialog.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/app_icon.h"
#include "app/dialog_units.h"
#include "properties/wx_user_text.h"

namespace marlo {

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, TrWx("About Dovan_Utility"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    // Texts keep at least their natural size: the desktop font may be larger than the layout's.
    auto place = [this](wxWindow* window, int x, int y, int width, int height,
                        bool growToFit = false) {
        const Rect r = DialogRectToPixels(x, y, width, height);
        wxSize size = FromDIP(wxSize(r.Width(), r.Height()));
        if (growToFit)
            size.IncTo(window->GetBestSize());
        window->SetSize(wxRect(FromDIP(wxPoint(r.left, r.top)), size));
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
    SetClientSize(FromDIP(wxSize(DialogUnitsToPixelsX(191), DialogUnitsToPixelsY(97))));
    CentreOnParent();
}

}  // namespace marlo
