#include "app/marlo_utility_app.h"

#include <wx/image.h>

#include "app/main_window.h"

namespace marlo {

CMarlo_UtilityApp::CMarlo_UtilityApp(CommandLine commandLine, std::string applicationName)
    : Arguments(std::move(commandLine)), Name(std::move(applicationName)) {}

bool CMarlo_UtilityApp::OnInit() {
    // The command line was parsed before the toolkit started; wx's own parser stays out of it.
    SetAppName(wxString::FromUTF8(Name));
    wxInitAllImageHandlers();
    StartOptions options;
    options.ApplicationName = Name;
    options.SimulatedKeyboardPath = Arguments.SimulatedKeyboardPath;
    Window = new CMarlo_UtilityDlg(options);
    Window->Show();
    if (!Arguments.LayoutPath.empty())
        Window->OpenLayout(Arguments.LayoutPath);
    return true;
}

}  // namespace marlo
