#pragma once

#include <wx/iconbndl.h>

namespace marlo {

// The application icon in the sizes the window manager asks for.
wxIconBundle MarloUtilityIcons();

}  // namespace marlo
