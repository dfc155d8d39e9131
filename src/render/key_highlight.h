#pragma once

#include <cairo.h>

#include <span>

#include "model/colour.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// The colour keys light up in while the key test mode finds them, 0x00BBGGRR.
inline constexpr Colour kKeyHighlightColour = 0x00C000;

// Lights the keys in the given slots over the canvas as it is put on screen: a half-transparent
// wash over each key and a three-pixel outline just inside it. The context's origin is the top-left
// of CanvasRect; the drawing stays within the canvas size. Free or invalid slots are skipped. It
// draws over the renderer's finished frame without changing it, so neither later frames nor the
// legend sheet ever show lit keys.
void DrawKeyHighlights(cairo_t* cr, const KeyTable& table, std::span<const int> slots,
                       const Scale& scale);

}  // namespace marlo
