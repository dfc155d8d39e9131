#pragma once

#include <wx/dialog.h>

namespace marlo {

// Where users get help; shown in the About box.
inline constexpr const char* kSupportAddress = "support.quorvin.example";

// The About box: icon, product and version, and the support address.
class CAboutDlg : public wxDialog {
public:
    explicit CAboutDlg(wxWindow* parent);
};

}  // namespace marlo
