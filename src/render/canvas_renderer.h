#pragma once

#include <cairo.h>

#include <memory>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

class PictureCache;

// Draws the canvas strip (what the screen shows) or the legend sheet (what Export Bitmap writes)
// into a Cairo image surface of the CanvasRect's size, reused from one frame to the next.
//
//   CanvasRenderer renderer;
//   cairo_surface_t* frame = renderer.RenderCanvas(table, settings, scale);
//   // paint: cairo_set_source_surface(cr, frame, canvasRect.left, canvasRect.top);
//   cairo_paint(cr);
//
// The surface stays owned by the renderer and is valid until the next Render call. Its format is
// CAIRO_FORMAT_RGB24. One renderer per thread.
class CanvasRenderer {
public:
    CanvasRenderer();
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Background, keys, overlap marks, then grid and rulers when ShowGrid is on. Returns nullptr
    // when the CanvasRect is empty or no surface of its size can be made.
    //
    // When the last frame was a canvas of the same settings and scale, only the area of the keys
    // that changed since (their old and new places, handles and borders included) is drawn again,
    // with everything else that lies there; the result is the frame a full redraw would give.
    cairo_surface_t* RenderCanvas(const KeyTable& table, const KeyboardSettings& settings,
                                  const Scale& scale);

    // The surface rectangle the last RenderCanvas drew again; empty when nothing had changed.
    Rect ChangedArea() const;

    // The next RenderCanvas draws the whole frame.
    void ForgetLastFrame();

    // Framed background, keys without selection handles, overlap marks; never grid or outline.
    cairo_surface_t* RenderLegendSheet(const KeyTable& table, const KeyboardSettings& settings,
                                       const Scale& scale);

    // The last rendered frame, or nullptr before the first.
    cairo_surface_t* Surface() const { return surface_; }

    PictureCache& Pictures() { return *pictures_; }

private:
    struct Impl;
    bool PrepareSurface(const Scale& scale);
    // The part of the frame that differs from the last canvas drawn; the whole surface when the
    // last frame cannot be reused.
    Rect AreaToDraw(const KeyTable& table, const KeyboardSettings& settings, const Scale& scale,
                    bool picturesChanged) const;
    void RememberFrame(const KeyTable& table, const KeyboardSettings& settings, const Scale& scale);

    cairo_surface_t* surface_ = nullptr;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace marlo
