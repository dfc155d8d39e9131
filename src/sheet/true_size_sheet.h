#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"
#include "render/canvas_renderer.h"

namespace marlo {

inline constexpr double kMmPerInch = 25.4;
// The screen's drawing at scale 1.0: 6 pixels per millimetre.
inline constexpr double kScreenSheetDpi = 152.4;
inline constexpr double kDefaultSheetDpi = 600.0;
inline constexpr double kMinSheetDpi = 50.0;
inline constexpr double kMaxSheetDpi = 1200.0;

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;

// The touch surface (181 x 69 mm, no margins) drawn as the legend sheet at a chosen resolution.
struct TrueSizeSheet {
    SurfacePtr surface;  // CAIRO_FORMAT_RGB24, width x height; null on failure
    double dpi = 0.0;
    int32_t width = 0;
    int32_t height = 0;
    std::string reason;  // why surface is null
};

// True for a resolution the sheet can be drawn at (kMinSheetDpi to kMaxSheetDpi).
bool IsSheetDpiInRange(double dpi);

// The drawing's scale at dpi: both factors dpi / 152.4, so one millimetre is dpi / 25.4 pixels.
Scale TrueSizeScale(double dpi);

// Surface size in pixels at dpi: 181 and 69 mm rounded to whole pixels.
int32_t SurfacePixelsWide(double dpi);
int32_t SurfacePixelsHigh(double dpi);

// The table laid out again at the scale: every used key's rectangles from its millimetres, and its
// legend font, border thickness and corner rounding (pixels at scale 1.0) scaled with it, so the
// sheet looks at any resolution as it does on the screen.
KeyTable TableAtScale(const KeyTable& table, const Scale& scale);

// The legend sheet (framed background, keys without handles, overlap marks) drawn at dpi and cut
// to the touch surface. At 152.4 dpi its pixels are those of the sheet at client 1150 x 698 inside
// the keyboard area.
//
//   TrueSizeSheet sheet = RenderTrueSizeSheet(renderer, table, settings, 600.0);
//   if (sheet.surface) WritePdf(sheet);
TrueSizeSheet RenderTrueSizeSheet(CanvasRenderer& renderer, const KeyTable& table,
                                  const KeyboardSettings& settings, double dpi);

}  // namespace marlo
