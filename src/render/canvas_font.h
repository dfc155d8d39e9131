#pragma once

#include "model/log_font.h"
#include "model/scale.h"

namespace marlo {

// The font of the ruler labels: Tahoma with a cell height of trunc(16 x ScaleY) pixels, default
// weight, Swiss family. The window makes it once, when its scale is known.
LogFont MakeCanvasFont(const Scale& scale);

}  // namespace marlo
