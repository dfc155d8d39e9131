#include "cli/tool_catalogue.h"

#include <libintl.h>
#include <clocale>
#include <filesystem>
#include <string>

#include "cli/program_invocation.h"
#include "model/user_text.h"

namespace marlo {
namespace {

constexpr const char* kDomain = "marlo-utility";

std::string TranslateText(const char* text) {
    return dgettext(kDomain, text);
}

std::string TranslatePlural(const char* singular, const char* plural, unsigned long count) {
    return dngettext(kDomain, singular, plural, count);
}

// The catalogues' folder at the same place relative to the running program as in the installed
// tree, so that a build tree finds the catalogues it built.
std::string LocaleFolder() {
    const std::string self = RunningProgramPath();
    if (self.empty())
        return std::string();
    const std::filesystem::path program(self);
    return (program.parent_path() / MARLO_LOCALE_FROM_PROGRAM).lexically_normal().string();
}

}  // namespace

void UseToolCatalogue() {
    // Only the messages' category follows the user: the character type category would also
    // change the language Pango chooses fonts for, and so the exported sheets.
    std::setlocale(LC_MESSAGES, "");
    const std::string folder = LocaleFolder();
    if (!folder.empty())
        bindtextdomain(kDomain, folder.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    SetTranslator(&TranslateText, &TranslatePlural);
}

}  // namespace marlo
