#include <wx/gdicmn.h>

#include "app/display_pixel_format.h"

namespace marlo {

// The screen's colour depth as the desktop reports it (32 on today's screens).
int DisplayBitsPerPixel() {
    const int depth = wxDisplayDepth();
    return depth >= 24 ? 32 : depth;
}

}  // namespace marlo
