#pragma once

#include <wx/app.h>

#include "app/command_line.h"

namespace marlo {

class CMarlo_UtilityDlg;

// The application object: starts the toolkit and runs the main window.
class CMarlo_UtilityApp : public wxApp {
public:
    CMarlo_UtilityApp(CommandLine commandLine, std::string applicationName);

    bool OnInit() override;

    CMarlo_UtilityDlg* MainWindow() const { return Window; }

private:
    CommandLine Arguments;
    std::string Name;
    CMarlo_UtilityDlg* Window = nullptr;
};

}  // namespace marlo
