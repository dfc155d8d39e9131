/*
 * Sets GTK_OVERLAY_SCROLLING to 0, leaving any value already set untouched.
 */
#include "properties/overlay_scrolling.h"

#include <cstdlib>

namespace marlo {

void TurnOffOverlayScrolling() {
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);
}

}  // namespace marlo
