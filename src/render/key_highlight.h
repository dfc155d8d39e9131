#pragma once

#include <cairo.h>

#include <span>

#include "model/colour.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// The colour keys light up in while the key test mode finds them, 0x00BBGGRR.
inline constexpr Colour kKeyHighlightColour = 0x00C000;
// The colour that marks keys sending a key value another key sends too.
inline constexpr Colour kKeyClashColour = 0x0000FF;

// Lights the keys in the given slots over the canvas as it is put on screen: a half-transparent
// wash over each key and a three-pixel outline just inside it. The context's origin is the top-left
// of CanvasRect; the drawing stays within the canvas size. Free or invalid slots are skipped. It
// draws over the renderer's finished frame without changing it, so neither later frames nor the
// legend sheet ever show lit keys.
void DrawKeyHighlights(cairo_t* cr, const KeyTable& table, std::span<const int> slots,
                       const Scale& scale);

// Marks the keys in the given slots as sending a key value another key sends too: a two-pixel
// red outline just inside each key and a red corner at its top right. Drawn, as the highlights
// are, over the finished frame on its way to the screen, so no file or sheet ever shows it.
void DrawKeyClashMarks(cairo_t* cr, const KeyTable& table, std::span<const int> slots,
                       const Scale& scale);

}  // namespace marlo
