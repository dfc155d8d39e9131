#pragma once

namespace marlo {

// GTK's overlay scroll bars stay hidden until the user scrolls, so a grid with rows below its
// edge looks complete. Asks GTK for classic scroll bars in this process unless the user's
// environment already says otherwise; works only when called before the toolkit starts.
void TurnOffOverlayScrolling();

}  // namespace marlo
