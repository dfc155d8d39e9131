#pragma once

#include "model/log_font.h"
#include "model/scale.h"

namespace marlo {

// The font of the ruler labels: Tahoma with a cell height of trunc(16 x ScaleY) pixels, default
// weight, Swiss family. The window makes it once, when its scale is known.
LogFont MakeCanvasFont(const Scale& scale);

// Makes the Tahoma of Debian's fonts-wine (not listed by fontconfig by default) available to this
// process, so legends wrap as their authors saw them. Safe to call many times; does nothing when
// the file is absent. Call before the first text is drawn.
void RegisterBundledFonts();

}  // namespace marlo
