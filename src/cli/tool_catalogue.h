#pragma once

namespace marlo {

// Shows the tool's messages in the user's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) from the
// catalogues installed beside the program (share/locale). Only messages change: numbers, file
// contents and the output scripts read stay as they are in every language.
void UseToolCatalogue();

}  // namespace marlo
