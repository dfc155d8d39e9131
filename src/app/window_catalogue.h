#pragma once

#include <wx/string.h>

namespace marlo {

// The catalogues' folder installed beside the running program (share/locale), found the same way
// in a build tree.
wxString InstalledLocaleFolder();

// Shows the window's texts, and the toolkit's own, in the user's language (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) from the catalogues under localeFolder (LL/LC_MESSAGES/marlo-utility.mo).
// Numbers keep the C locale's form. Call once, before the command line is read (its help and
// errors are in the user's language too); the application object must exist, the toolkit need
// not have started.
void UseWindowCatalogue(const wxString& localeFolder);

// Numbers written into files and shown in the grids keep their C form. GTK sets every category
// from the environment when it starts, so this is done again once the toolkit runs.
void KeepNumbersInCForm();

// Back to the English texts.
void DropWindowCatalogue();

}  // namespace marlo
