#include <wx/app.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/display_check.h"
#include "app/marlo_utility_app.h"
#include "app/startup_prefetch.h"
#include "app/window_catalogue.h"
#include "model/user_text.h"
#include "properties/overlay_scrolling.h"

namespace {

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
    application.App().Prepare(commandLine, std::move(pictures), std::move(display.Connection));
    application.HandToToolkit();
    // Only the program name goes to the toolkit: every argument was handled above.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    return wxEntry(toolkitArgc, toolkitArgv);
}
