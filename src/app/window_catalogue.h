#pragma once

#include <wx/string.h>

namespace marlo {

// The catalogues' folder installed beside the running program (share/locale), found the same way
// in a build tree.
wxString InstalledLocaleFolder();

// Shows the window's texts, and the toolkit's own, in the user's language (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) from the catalogues under localeFolder (LL/LC_MESSAGES/marlo-utility.mo).
// Numbers keep the C locale's form. Call once, before the window is made.
void UseWindowCatalogue(const wxString& localeFolder);

// Back to the English texts.
void DropWindowCatalogue();

}  // namespace marlo
