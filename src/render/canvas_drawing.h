#pragma once

#include <vector>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"
#include "pictures/picture_cache.h"
#include "raster/gdi_primitives.h"
#include "render/text_painter.h"

namespace marlo {

// Canvas colours, 0x00BBGGRR.
inline constexpr Colour kCornerMarkOutline = 0x000000;
inline constexpr Colour kCornerMarkFill = 0xFFFFFF;
inline constexpr Colour kKeyboardOutline = 0xFF8080;
inline constexpr Colour kExportFrame = 0x000000;
inline constexpr Colour kHandleColour = 0xFF0000;
inline constexpr Colour kOverlapFill = 0x00FFFF;
inline constexpr Colour kOverlapHatch = 0x0000FF;
inline constexpr Colour kGridColour = 0x808080;

// One frame being drawn: the target surface of the canvas size (its (0, 0) is the top-left of
// CanvasRect), what it shows, and the tools it draws with.
struct CanvasFrame {
    DrawTarget target;
    const KeyTable& table;
    const KeyboardSettings& settings;
    const Scale& scale;
    PictureCache& pictures;
    TextPainter& text;

    // Where the keyboard area's top-left lies on the surface.
    int32_t OffsetX() const { return scale.KeyboardArea.left - scale.CanvasRect.left; }
    int32_t OffsetY() const { return scale.KeyboardArea.top - scale.CanvasRect.top; }
};

// The drawing steps, each complete in itself. The screen draws DrawBackground, DrawKeys,
// DrawOverlaps, DrawGridAndRulers; the legend sheet DrawExportBackground, DrawKeys, DrawOverlaps.

// Background colour and picture, corner mark, keyboard-area outline.
void DrawBackground(const CanvasFrame& frame);
// As DrawBackground with a one-pixel black frame on the outermost pixels instead of the outline.
void DrawExportBackground(const CanvasFrame& frame);
// Every key in slot order, then the primary selected key again so it lies above the others.
void DrawKeys(const CanvasFrame& frame);
// One key: face and border, picture, legend, and its handles when the selection marks it. Keys
// wholly outside the target's clip are skipped.
void DrawKey(const CanvasFrame& frame, int slot);
// Every pixel DrawKey may touch for this key, with its handles when it is marked, lies inside this
// rectangle (surface coordinates, the keyboard area at offX, offY); empty for a free slot.
Rect KeyExtent(const KeyInfo& key, bool marked, int32_t offX, int32_t offY);
// The pictures the keys within the target's clip and the background will ask for, at their sizes.
std::vector<PictureRequest> PicturesToDraw(const CanvasFrame& frame);
// The same for a whole frame of the canvas at this scale.
std::vector<PictureRequest> PicturesToDraw(const KeyTable& table, const KeyboardSettings& settings,
                                           const Scale& scale);
// A yellow, red-hatched rectangle over the intersection of every overlapping pair.
void DrawOverlaps(const CanvasFrame& frame);
// Millimetre dot grid and centimetre rulers, when ShowGrid is not 0.
void DrawGridAndRulers(const CanvasFrame& frame);

}  // namespace marlo
