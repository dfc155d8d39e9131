#pragma once

#include <wx/app.h>

#include <memory>
#include <string>

#include "app/command_line.h"
#include "pictures/picture_prefetch.h"

namespace marlo {

class CMarlo_UtilityDlg;

// Creates and shows the main window as the command line asks, then opens the layout it names
// (logging the result as the File menu's Open does). The layout's pictures may be being decoded
// already (see PrefetchLayoutPictures).
CMarlo_UtilityDlg* StartMainWindow(const CommandLine& commandLine,
                                   const std::string& applicationName,
                                   std::shared_ptr<PicturePrefetch> pictures = nullptr);

// The application object: starts the toolkit and runs the main window. It is made before the
// command line is read, since the catalogues are found through it; Prepare then gives it what the
// command line asks. heldUntilStarted (the display connection of the start-up check) is let go
// once the toolkit has connected.
class CMarlo_UtilityApp : public wxApp {
public:
    explicit CMarlo_UtilityApp(std::string applicationName);

    void Prepare(CommandLine commandLine, std::shared_ptr<PicturePrefetch> pictures = nullptr,
                 std::shared_ptr<void> heldUntilStarted = nullptr);

    bool OnInit() override;

    CMarlo_UtilityDlg* MainWindow() const { return Window; }

private:
    CommandLine Arguments;
    std::string Name;
    std::shared_ptr<PicturePrefetch> Pictures;
    std::shared_ptr<void> HeldUntilStarted;
    CMarlo_UtilityDlg* Window = nullptr;
};

}  // namespace marlo
