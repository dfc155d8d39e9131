#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace marlo {

// The page Help > User Guide opens: the guide in the first of the user's languages it has been
// translated into (a folder per language inside the guide's folder, named as the catalogues are:
// "de", "pt_BR"), else the English page. A language asked for with its region ("de_AT.UTF-8")
// also takes the guide of its language alone ("de"). Empty when the guide is not installed.
std::filesystem::path UserGuidePage(const std::filesystem::path& guideFolder,
                                    const std::vector<std::string>& languages);

// The languages messages are shown in, in the order gettext tries them: LANGUAGE's list, then the
// first of LC_ALL, LC_MESSAGES and LANG that is set. None in the C locale, where LANGUAGE counts
// for nothing either.
struct LocaleEnvironment {
    std::string Language;  // LANGUAGE
    std::string All;       // LC_ALL
    std::string Messages;  // LC_MESSAGES
    std::string Lang;      // LANG
};
std::vector<std::string> MessageLanguages(const LocaleEnvironment& environment);
LocaleEnvironment CurrentLocaleEnvironment();

// Where the guide is installed, relative to the running program.
std::filesystem::path InstalledUserGuideFolder();

}  // namespace marlo
