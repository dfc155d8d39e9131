#include "properties/overlay_scrolling.h"

namespace marlo {

// Windows shows a scroll bar for as long as there is something to scroll to.
void TurnOffOverlayScrolling() {}

}  // namespace marlo
