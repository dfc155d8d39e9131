// Help > User Guide.
#include <wx/utils.h>

#include "app/main_window.h"
#include "app/user_guide.h"
#include "model/user_text.h"

namespace marlo {

// Finds the guide's page in the installed folder for the user's message languages and opens it in
// the default browser; each failure is reported as the result's message.
CommandResult CMarlo_UtilityDlg::OpenUserGuide() {
    const std::filesystem::path folder = InstalledUserGuideFolder();
    const std::filesystem::path page =
        UserGuidePage(folder, MessageLanguages(CurrentLocaleEnvironment()));
    CommandResult result;
    // An empty path means no page was found; the message names the folder's index.html as the page
    // it expected.
    if (page.empty()) {
        result.Message = Tr("The user guide is not installed: %1 was not found.",
                            (folder / "index.html").string());
        return result;
    }
    const std::string address = "file://" + page.string();
    if (!wxLaunchDefaultBrowser(wxString::FromUTF8(address)))
        result.Message = Tr("No web browser could open the user guide: %1", page.string());
    return result;
}

}  // namespace marlo
