#include <wx/app.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/display_check.h"
#include "app/marlo_utility_app.h"
#include "app/startup_prefetch.h"
#include "model/user_text.h"
#include "properties/overlay_scrolling.h"

int main(int argc, char** argv) {
    const std::string programPath = argc > 0 ? argv[0] : "Marlo_Utility";
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const marlo::CommandLine commandLine = marlo::ParseCommandLine(arguments);
    const std::string name = marlo::ApplicationName(programPath);

    if (!commandLine.Error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s\n", name.c_str(), commandLine.Error.c_str(),
                     marlo::Tr("Try '%1 --help'.", programPath).c_str());
        return 2;
    }
    if (commandLine.ShowHelp) {
        std::fputs(marlo::UsageText(programPath).c_str(), stdout);
        return 0;
    }
    if (commandLine.ShowVersion) {
        std::printf("Marlo_Utility %s\n", MARLO_VERSION);
        return 0;
    }
    marlo::DisplayCheck display = marlo::CheckDisplay();
    if (!display.Problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), display.Problem.c_str());
        return 1;
    }
    marlo::PrepareToolkit();
    marlo::TurnOffOverlayScrolling();
    // The layout's pictures decode on other cores while the toolkit starts.
    std::shared_ptr<marlo::PicturePrefetch> pictures =
        marlo::PrefetchLayoutPictures(commandLine.LayoutPath);
    // Only the program name goes to the toolkit: every argument was handled above.
    wxApp::SetInstance(new marlo::CMarlo_UtilityApp(commandLine, name, std::move(pictures),
                                                    std::move(display.Connection)));
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    return wxEntry(toolkitArgc, toolkitArgv);
}
