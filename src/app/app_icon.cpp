/*
 * Scales the one XPM image to 16, 32, 48 and 64 pixels square with nearest-neighbour sampling and
 * collects the results into one icon bundle.
 */
#include "app/app_icon.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#include "resources/marlo_utility_icon.xpm"

namespace marlo {

wxIconBundle MarloUtilityIcons() {
    const wxImage image(marlo_utility_icon_xpm);
    wxIconBundle icons;
    for (int size : {16, 32, 48, 64}) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image.Scale(size, size, wxIMAGE_QUALITY_NEAREST)));
        icons.AddIcon(icon);
    }
    return icons;
}

}  // namespace marlo
