#include "canvas/canvas_renderer.h"

#include "canvas/picture_cache.h"

namespace marlo {

struct CanvasRenderer::Impl {};

CanvasRenderer::CanvasRenderer() = default;

CanvasRenderer::~CanvasRenderer() {
    if (surface_ != nullptr)
        cairo_surface_destroy(surface_);
}

cairo_surface_t* CanvasRenderer::RenderCanvas(const KeyTable&, const KeyboardSettings&,
                                              const Scale&) {
    return surface_;
}

cairo_surface_t* CanvasRenderer::RenderLegendSheet(const KeyTable&, const KeyboardSettings&,
                                                   const Scale&) {
    return surface_;
}

}  // namespace marlo
