#include <wx/stdpaths.h>

#include "app/user_settings.h"

namespace marlo {

// The roaming application data folder (%APPDATA%), which wx asks the Known Folders for.
std::string UserSettingsPath() {
    const wxString folder = wxStandardPaths::Get().GetUserConfigDir();
    if (folder.empty())
        return {};
    return folder.utf8_string() + "\\marlo-utility\\settings.ini";
}

}  // namespace marlo
