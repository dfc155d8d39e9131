/*
 * Holds what the command line asked for until the toolkit starts, then builds the main window from
 * it. Prepare stores the parsed command line, the picture prefetch and a held handle. OnInit runs
 * once the toolkit is up: it drops the handle, sets the name and the C number form, registers the
 * image decoders and passes the stored values to StartMainWindow. StartMainWindow adds the
 * recovery folder and settings path, shows the window and only then opens the named layout.
 * Prepare must come before OnInit, which moves the prefetch out and so uses it once.
 */
#include "app/marlo_utility_app.h"

#include <wx/image.h>

#include "app/main_window.h"
#include "app/user_settings.h"
#include "app/window_catalogue.h"
#include "files/recovery_copy.h"

namespace marlo {

CMarlo_UtilityApp::CMarlo_UtilityApp(std::string applicationName)
    : Name(std::move(applicationName)) {}

void CMarlo_UtilityApp::Prepare(CommandLine commandLine, std::shared_ptr<PicturePrefetch> pictures,
                                std::shared_ptr<void> heldUntilStarted) {
    Arguments = std::move(commandLine);
    Pictures = std::move(pictures);
    HeldUntilStarted = std::move(heldUntilStarted);
}

CMarlo_UtilityDlg* StartMainWindow(const CommandLine& commandLine,
                                   const std::string& applicationName,
                                   std::shared_ptr<PicturePrefetch> pictures) {
    StartOptions options;
    options.Pictures = std::move(pictures);
    options.ApplicationName = applicationName;
    options.SimulatedKeyboardPath = commandLine.SimulatedKeyboardPath;
    options.RecoveryFolder = RecoveryFolder();
    options.SettingsPath = UserSettingsPath();
    auto* window = new CMarlo_UtilityDlg(options);
    window->Show();
    if (!commandLine.LayoutPath.empty())
        window->OpenLayout(commandLine.LayoutPath);
    return window;
}

bool CMarlo_UtilityApp::OnInit() {
    // The toolkit has its own display connection by now.
    HeldUntilStarted.reset();
    // The command line was parsed before the toolkit started; wx's own parser stays out of it.
    SetAppName(wxString::FromUTF8(Name));
    KeepNumbersInCForm();
    // Registers decoders for every image format wx has, before the window loads any picture.
    wxInitAllImageHandlers();
    Window = StartMainWindow(Arguments, Name, std::move(Pictures));
    return true;
}

}  // namespace marlo
