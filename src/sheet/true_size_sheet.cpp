/*
 * Draws the legend sheet at a chosen resolution and cuts the touch surface out of it as an image
 * of its own. RenderTrueSizeSheet checks the dpi and builds a Scale whose two factors are dpi /
 * kScreenSheetDpi. It lays the key table out again at that scale and has the renderer draw the
 * whole canvas. Then it copies the keyboard area's rows into a new RGB24 surface sized from the
 * surface's millimetres. Each failure gives a sheet whose surface is null, with a translated
 * reason.
 */
#include "sheet/true_size_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/design_units.h"
#include "model/geometry.h"
#include "model/user_text.h"
#include "raster/large_image_surface.h"
#include "render/legend_pixels.h"

namespace marlo {
namespace {

// Every field except reason keeps its default, so the surface is null and the size is zero.
TrueSizeSheet Failure(std::string reason) {
    TrueSizeSheet sheet;
    sheet.reason = std::move(reason);
    return sheet;
}

}  // namespace

bool IsSheetDpiInRange(double dpi) {
    return dpi >= kMinSheetDpi && dpi <= kMaxSheetDpi;
}

Scale TrueSizeScale(double dpi) {
    // At 600 dpi the factor is 600 / 152.4 ≈ 3.94; at 152.4 dpi it is 1, the screen's own drawing.
    const auto factor = static_cast<float>(dpi / kScreenSheetDpi);
    return ScaleFromFactors(factor, factor);
}

int32_t SurfacePixelsWide(double dpi) {
    // Millimetres to pixels, rounded to the nearest: at 600 dpi the header's 181 mm gives 181 ×
    // 600 / 25.4 ≈ 4275.6, so 4276 pixels.
    return static_cast<int32_t>(std::lround(kSurfaceWidthMm * dpi / kMmPerInch));
}

int32_t SurfacePixelsHigh(double dpi) {
    return static_cast<int32_t>(std::lround(kSurfaceHeightMm * dpi / kMmPerInch));
}

KeyTable TableAtScale(const KeyTable& table, const Scale& scale) {
    KeyTable scaled = table;
    // Legend sizes follow only the vertical factor; TrueSizeScale makes both factors equal, so
    // nothing is lost.
    const double factor = scale.ScaleY;
    for (KeyInfo& key : scaled.Keys) {
        // Keys with an empty area are copied unchanged.
        if (key.AreaRect.IsEmpty())
            continue;
        // The rectangles are set again from the key's own X, Y, Width and Height at the new scale,
        // not by multiplying the old pixel rectangles.
        SetKeyRect(key, scale, key.X, key.Y, key.Width, key.Height);
        ScaleLegendPixels(key, factor);
    }
    return scaled;
}

TrueSizeSheet RenderTrueSizeSheet(CanvasRenderer& renderer, const KeyTable& table,
                                  const KeyboardSettings& settings, double dpi) {
    if (!IsSheetDpiInRange(dpi))
        return Failure(Tr("the resolution must be between 50 and 1200 dpi"));
    const Scale scale = TrueSizeScale(dpi);
    const KeyTable scaled = TableAtScale(table, scale);
    cairo_surface_t* canvas = renderer.RenderLegendSheet(scaled, settings, scale);
    if (canvas == nullptr)
        return Failure(Tr("the sheet has no area to draw"));

    // Where the keyboard area starts inside the drawn canvas, in canvas pixels; the copy starts at
    // this offset.
    const int32_t offX = scale.KeyboardArea.left - scale.CanvasRect.left;
    const int32_t offY = scale.KeyboardArea.top - scale.CanvasRect.top;
    const int32_t canvasWidth = cairo_image_surface_get_width(canvas);
    const int32_t canvasHeight = cairo_image_surface_get_height(canvas);
    // The cut is the surface's size at this dpi, clipped to what the canvas holds past the offset,
    // so the row copies never read past the canvas.
    const int32_t width = std::min(SurfacePixelsWide(dpi), canvasWidth - offX);
    const int32_t height = std::min(SurfacePixelsHigh(dpi), canvasHeight - offY);
    if (width <= 0 || height <= 0)
        return Failure(Tr("the sheet has no area to draw"));

    SurfacePtr surface(CreateLargeImageSurface(CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return Failure(Tr("not enough memory for a sheet of %1 x %2 pixels", width, height));
    // Pending drawing is flushed into memory before its bytes are read directly; mark_dirty
    // afterwards tells Cairo that the new surface's data was written outside it.
    cairo_surface_flush(canvas);
    const uint8_t* from = cairo_image_surface_get_data(canvas);
    const int32_t fromStride = cairo_image_surface_get_stride(canvas);
    uint8_t* to = cairo_image_surface_get_data(surface.get());
    const int32_t toStride = cairo_image_surface_get_stride(surface.get());
    for (int32_t row = 0; row < height; ++row) {
        // Both images take four bytes a pixel. Each row copies width pixels, starting offX pixels
        // into canvas row row + offY. The strides can differ, so rows are copied one at a time.
        std::memcpy(to + static_cast<ptrdiff_t>(row) * toStride,
                    from + static_cast<ptrdiff_t>(row + offY) * fromStride +
                        static_cast<ptrdiff_t>(offX) * 4,
                    static_cast<size_t>(width) * 4);
    }
    cairo_surface_mark_dirty(surface.get());

    TrueSizeSheet sheet;
    sheet.surface = std::move(surface);
    sheet.dpi = dpi;
    sheet.width = width;
    sheet.height = height;
    return sheet;
}

}  // namespace marlo
