#include <X11/Xlib.h>
#include <wx/app.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/marlo_utility_app.h"
#include "app/startup_prefetch.h"
#include "app/window_catalogue.h"
#include "model/user_text.h"
#include "properties/overlay_scrolling.h"

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// GTK aborts with a trap when its display cannot be opened, so an X display named by DISPLAY is
// tried first. (A Wayland session is left to the toolkit.) The connection is handed back open:
// an X server resets when its last client leaves (Xvfb by default, a till started with xinit),
// so closing it before the toolkit has connected could leave the server without a client and
// the toolkit would connect into the reset.
std::shared_ptr<void> OpenX11Display(const char* name) {
    Display* display = XOpenDisplay(name);
    if (display == nullptr)
        return nullptr;
    return std::shared_ptr<void>(display,
                                 [](void* open) { XCloseDisplay(static_cast<Display*>(open)); });
}

// The application object is made before anything is said: the catalogues are found through it,
// so the help and every message below are in the user's language. Until the toolkit starts, which
// then owns the object, leaving the program lets both go here.
class PreparedApplication {
public:
    explicit PreparedApplication(const std::string& name)
        : app_(new marlo::CMarlo_UtilityApp(name)) {
        wxApp::SetInstance(app_);
        marlo::UseWindowCatalogue(marlo::InstalledLocaleFolder());
    }
    ~PreparedApplication() {
        if (app_ == nullptr)
            return;
        marlo::DropWindowCatalogue();
        wxApp::SetInstance(nullptr);
        delete app_;
    }
    PreparedApplication(const PreparedApplication&) = delete;
    PreparedApplication& operator=(const PreparedApplication&) = delete;

    marlo::CMarlo_UtilityApp* HandToToolkit() { return std::exchange(app_, nullptr); }
    marlo::CMarlo_UtilityApp& App() { return *app_; }

private:
    marlo::CMarlo_UtilityApp* app_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string programPath = argc > 0 ? argv[0] : "Marlo_Utility";
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::string name = marlo::ApplicationName(programPath);
    PreparedApplication application(name);
    const marlo::CommandLine commandLine = marlo::ParseCommandLine(arguments);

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
    if (!HasDisplay()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(),
                     marlo::Tr("no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                               "unset)")
                         .c_str());
        return 1;
    }

    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool waylandSession = wayland != nullptr && *wayland != '\0';
    std::shared_ptr<void> displayCheck;
    if (!waylandSession) {
        displayCheck = OpenX11Display(x11);
        if (displayCheck == nullptr) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(),
                         marlo::Tr("cannot open display %1", x11).c_str());
            return 1;
        }
    }

    // The window draws with Cairo only. Without this GTK probes for GL when it opens the display
    // and maps the software GL stack (some 50 MB of resident memory) that nothing here uses. A
    // value the user set is theirs.
    setenv("GDK_GL", "disable", 0);

    marlo::TurnOffOverlayScrolling();
    // The layout's pictures decode on other cores while the toolkit starts.
    std::shared_ptr<marlo::PicturePrefetch> pictures =
        marlo::PrefetchLayoutPictures(commandLine.LayoutPath);
    application.App().Prepare(commandLine, std::move(pictures), std::move(displayCheck));
    application.HandToToolkit();
    // Only the program name goes to the toolkit: every argument was handled above.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    return wxEntry(toolkitArgc, toolkitArgv);
}
