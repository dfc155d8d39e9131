/*
 * Owns one Cairo image surface and its drawing context, sized to the canvas and reused across
 * renders until the size changes. RenderCanvas draws the editing view and RenderLegendSheet the
 * export sheet into that same surface. Each brackets its drawing with the picture cache's and text
 * painter's frame calls, so resources the frame did not use are dropped. The returned surface
 * belongs to the renderer and is overwritten by the next render.
 */
#include "canvas/canvas_renderer.h"

#include "canvas/canvas_drawing.h"
#include "canvas/picture_cache.h"
#include "canvas/text_painter.h"

namespace marlo {

// Holds the Cairo context for surface_ and the size it was made for; width and height decide
// whether PrepareSurface can reuse the surface.
struct CanvasRenderer::Impl {
    TextPainter text;
    cairo_t* cr = nullptr;
    int32_t width = 0;
    int32_t height = 0;

    ~Impl() {
        if (cr != nullptr)
            cairo_destroy(cr);
    }
};

CanvasRenderer::CanvasRenderer()
    : pictures_(std::make_unique<PictureCache>()), impl_(std::make_unique<Impl>()) {}

CanvasRenderer::~CanvasRenderer() {
    // The context is destroyed first, before the surface it draws on.
    impl_.reset();
    if (surface_ != nullptr)
        cairo_surface_destroy(surface_);
}

bool CanvasRenderer::PrepareSurface(const Scale& scale) {
    const int32_t width = scale.CanvasRect.Width();
    const int32_t height = scale.CanvasRect.Height();
    if (width <= 0 || height <= 0)
        return false;
    // Same size as last time: the surface and context are reused and nothing is reallocated.
    if (surface_ != nullptr && impl_->width == width && impl_->height == height)
        return true;
    // The old context is destroyed before its surface, the same order as in the destructor.
    if (impl_->cr != nullptr) {
        cairo_destroy(impl_->cr);
        impl_->cr = nullptr;
    }
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        // surface_ is already null here, so the next call tries to create it again instead of
        // reusing a stale size.
        return false;
    }
    surface_ = surface;
    impl_->cr = cairo_create(surface_);
    impl_->width = width;
    impl_->height = height;
    return true;
}

cairo_surface_t* CanvasRenderer::RenderCanvas(const KeyTable& table,
                                              const KeyboardSettings& settings,
                                              const Scale& scale) {
    if (!PrepareSurface(scale))
        return nullptr;
    const CanvasFrame frame{DrawTarget{surface_, impl_->cr, impl_->width, impl_->height},
                            table,
                            settings,
                            scale,
                            *pictures_,
                            impl_->text};
    pictures_->BeginFrame();
    impl_->text.BeginFrame();
    // Painter's order: background first, then keys, overlap marks over the keys, and grid and
    // rulers on top.
    DrawBackground(frame);
    DrawKeys(frame);
    DrawOverlaps(frame);
    DrawGridAndRulers(frame);
    pictures_->EndFrame();
    impl_->text.EndFrame();
    cairo_surface_flush(surface_);
    return surface_;
}

cairo_surface_t* CanvasRenderer::RenderLegendSheet(const KeyTable& table,
                                                   const KeyboardSettings& settings,
                                                   const Scale& scale) {
    if (!PrepareSurface(scale))
        return nullptr;
    // The sheet never shows handles.
    KeyTable unmarked = table;
    ClearSelectionMarks(unmarked);
    const CanvasFrame frame{DrawTarget{surface_, impl_->cr, impl_->width, impl_->height},
                            unmarked,
                            settings,
                            scale,
                            *pictures_,
                            impl_->text};
    pictures_->BeginFrame();
    impl_->text.BeginFrame();
    // The sheet draws no grid or rulers.
    DrawExportBackground(frame);
    DrawKeys(frame);
    DrawOverlaps(frame);
    pictures_->EndFrame();
    impl_->text.EndFrame();
    cairo_surface_flush(surface_);
    return surface_;
}

}  // namespace marlo
