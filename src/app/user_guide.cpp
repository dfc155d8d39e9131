/*
 * Finds the user guide page for the user's languages. CurrentLocaleEnvironment reads LANGUAGE,
 * LC_ALL, LC_MESSAGES and LANG, and MessageLanguages puts them in gettext's order. For each
 * language, UserGuidePage tries a folder for the full name, then one for the language alone, and
 * last the English page at the guide's root. InstalledUserGuideFolder gives that root, found from
 * the running program's own path.
 */
#include "app/user_guide.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <system_error>

namespace marlo {

namespace {

constexpr const char* kPage = "index.html";

bool IsPage(const std::filesystem::path& page) {
    std::error_code error;
    return std::filesystem::is_regular_file(page, error);
}

// "de_AT.UTF-8@euro" -> {"de_AT", "de"}
std::vector<std::string> FoldersFor(const std::string& language) {
    // The codeset and modifier are cut off; a name with neither is kept whole.
    std::string name = language.substr(0, language.find_first_of(".@"));
    std::vector<std::string> folders;
    if (name.empty() || name == "C" || name == "POSIX")
        return folders;
    folders.push_back(name);
    const size_t region = name.find('_');
    if (region != std::string::npos && region > 0)
        folders.push_back(name.substr(0, region));
    return folders;
}

}  // namespace

std::filesystem::path UserGuidePage(const std::filesystem::path& guideFolder,
                                    const std::vector<std::string>& languages) {
    for (const std::string& language : languages) {
        for (const std::string& folder : FoldersFor(language)) {
            // A language name never walks out of the guide's folder.
            if (folder.find('/') != std::string::npos || folder == "..")
                continue;
            const std::filesystem::path page = guideFolder / folder / kPage;
            if (IsPage(page))
                return page;
        }
    }
    const std::filesystem::path english = guideFolder / kPage;
    return IsPage(english) ? english : std::filesystem::path();
}

std::vector<std::string> MessageLanguages(const LocaleEnvironment& environment) {
    const std::string& locale = !environment.All.empty()        ? environment.All
                                : !environment.Messages.empty() ? environment.Messages
                                                                : environment.Lang;
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return {};
    std::vector<std::string> languages;
    size_t start = 0;
    // LANGUAGE is split at ':' with empty pieces skipped, so "de::fr" gives "de" and "fr". The
    // loop ends once start has passed the end.
    while (start <= environment.Language.size()) {
        const size_t end =
            std::min(environment.Language.find(':', start), environment.Language.size());
        if (end > start)
            languages.push_back(environment.Language.substr(start, end - start));
        start = end + 1;
    }
    // The locale goes last even when LANGUAGE names it too; UserGuidePage takes the first page
    // found, so a repeat changes nothing.
    languages.push_back(locale);
    return languages;
}

LocaleEnvironment CurrentLocaleEnvironment() {
    auto value = [](const char* name) {
        const char* text = std::getenv(name);
        return std::string(text != nullptr ? text : "");
    };
    return {value("LANGUAGE"), value("LC_ALL"), value("LC_MESSAGES"), value("LANG")};
}

std::filesystem::path InstalledUserGuideFolder() {
    char self[PATH_MAX];
    // readlink does not end its text with a zero, so the string is built from the returned length.
    // A length that fills the whole buffer may have been cut short, and it gives an empty path.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof self)
        return {};
    const std::filesystem::path program(std::string(self, static_cast<size_t>(length)));
    return (program.parent_path() / MARLO_USER_GUIDE_FROM_PROGRAM).lexically_normal();
}

}  // namespace marlo
