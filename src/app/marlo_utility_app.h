#pragma once

#include <wx/app.h>

#include <string>

#include "app/command_line.h"

namespace marlo {

class CMarlo_UtilityDlg;

// Creates and shows the main window as the command line asks, then opens the layout it names
// (logging the result as the File menu's Open does).
CMarlo_UtilityDlg* StartMainWindow(const CommandLine& commandLine,
                                   const std::string& applicationName);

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
