#include <wx/app.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/marlo_utility_app.h"
#include "properties/overlay_scrolling.h"

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
    const std::string programPath = argc > 0 ? argv[0] : "Marlo_Utility";
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const marlo::CommandLine commandLine = marlo::ParseCommandLine(arguments);
    const std::string name = marlo::ApplicationName(programPath);

    if (!commandLine.Error.empty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", name.c_str(), commandLine.Error.c_str(),
                     programPath.c_str());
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
    if (!HasDisplay()) {
        std::fprintf(
            stderr,
            "%s: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n",
            name.c_str());
        return 1;
    }

    marlo::TurnOffOverlayScrolling();
    // Only the program name goes to the toolkit: every argument was handled above.
    wxApp::SetInstance(new marlo::CMarlo_UtilityApp(commandLine, name));
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    return wxEntry(toolkitArgc, toolkitArgv);
}
