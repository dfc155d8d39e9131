/*
 * Sets up the translated texts. UseWindowCatalogue points wx at the catalogues' folder and
 * installs a wxTranslations holding wx's own catalogue and kCatalogueDomain. It then hands
 * TranslateText and TranslatePlural to SetTranslator, so the program's Tr lookups go to that
 * domain.
 */
#include "app/window_catalogue.h"

#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "model/user_text.h"
#include "properties/wx_user_text.h"

namespace marlo {
namespace {

std::string TranslateText(const char* text) {
    return wxGetTranslation(wxString::FromUTF8(text), kCatalogueDomain).utf8_string();
}

std::string TranslatePlural(const char* singular, const char* plural, unsigned long count) {
    return wxGetTranslation(wxString::FromUTF8(singular), wxString::FromUTF8(plural),
                            static_cast<unsigned>(count), kCatalogueDomain)
        .utf8_string();
}

}  // namespace

wxString InstalledLocaleFolder() {
    const std::filesystem::path program(wxStandardPaths::Get().GetExecutablePath().utf8_string());
    return wxString::FromUTF8(
        (program.parent_path() / MARLO_LOCALE_FROM_PROGRAM).lexically_normal().string());
}

void UseWindowCatalogue(const wxString& localeFolder) {
    // The toolkit's dialogs (files, printing) speak the user's language too; numbers written into
    // files and shown in the grids keep their C form.
    wxUILocale::UseDefault();
    // UseDefault has just set LC_NUMERIC from the environment too, so it is put back to C at once.
    KeepNumbersInCForm();
    // Must come before AddCatalog, which searches this prefix.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(localeFolder);
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->AddStdCatalog();
    translations->AddCatalog(kCatalogueDomain);
    SetTranslator(&TranslateText, &TranslatePlural);
}

void KeepNumbersInCForm() {
    std::setlocale(LC_NUMERIC, "C");
}

void DropWindowCatalogue() {
    // The translator goes first, so no Tr call reaches the translations that Set(nullptr) deletes.
    SetTranslator(nullptr, nullptr);
    wxTranslations::Set(nullptr);
}

}  // namespace marlo
