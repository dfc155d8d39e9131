/*
 * Renders canvas frames and legend sheets into one reused Cairo image surface, which is made again
 * only when the CanvasRect size changes. Impl keeps a copy of the last canvas frame's keys,
 * selection, settings and scale. RenderCanvas compares the new frame against that copy to find the
 * smallest rectangle that differs, clips Cairo to it, runs the drawing steps in screen order, and
 * then updates the copy. RenderLegendSheet always draws the whole surface and marks the copy
 * unusable, so the next canvas is drawn in full.
 */
#include "render/canvas_renderer.h"

#include <algorithm>

#include "pictures/picture_cache.h"
#include "raster/large_image_surface.h"
#include "render/canvas_drawing.h"
#include "render/text_painter.h"

namespace marlo {

namespace {

// Floats are compared exactly, so any change of zoom or placement makes the last frame unusable.
bool SameScale(const Scale& a, const Scale& b) {
    return a.ScaleX == b.ScaleX && a.ScaleY == b.ScaleY && a.CanvasRect == b.CanvasRect &&
           a.KeyboardArea == b.KeyboardArea;
}

// An empty rectangle adds nothing, so Union(Rect{}, r) is r. Otherwise the result is the bounding
// box: (0,0,10,10) and (20,5,30,8) give (0,0,30,10).
Rect Union(const Rect& a, const Rect& b) {
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

}  // namespace

struct CanvasRenderer::Impl {
    TextPainter text;
    // This context draws on surface_ and is made and replaced together with it in PrepareSurface;
    // width and height hold the size it was made for.
    cairo_t* cr = nullptr;
    int32_t width = 0;
    int32_t height = 0;

    // What the surface shows, when it shows a canvas frame (lastValid).
    bool lastValid = false;
    KeyTable lastTable;
    KeyboardSettings lastSettings;
    Scale lastScale;
    // The rectangle the last RenderCanvas drew, as ChangedArea reports it; after a legend sheet it
    // is the whole surface.
    Rect changed;

    ~Impl() {
        if (cr != nullptr)
            cairo_destroy(cr);
    }
};

CanvasRenderer::CanvasRenderer()
    : pictures_(std::make_unique<PictureCache>()), impl_(std::make_unique<Impl>()) {}

CanvasRenderer::~CanvasRenderer() {
    // Impl is reset first, so its Cairo context is released before the renderer drops its surface.
    impl_.reset();
    if (surface_ != nullptr)
        cairo_surface_destroy(surface_);
}

// Returns false for a non-positive size. If Cairo cannot make a surface of the new size, it also
// returns false and leaves surface_ null. A new surface holds none of the last frame, so lastValid
// is cleared.
bool CanvasRenderer::PrepareSurface(const Scale& scale) {
    const int32_t width = scale.CanvasRect.Width();
    const int32_t height = scale.CanvasRect.Height();
    if (width <= 0 || height <= 0)
        return false;
    if (surface_ != nullptr && impl_->width == width && impl_->height == height)
        return true;
    if (impl_->cr != nullptr) {
        cairo_destroy(impl_->cr);
        impl_->cr = nullptr;
    }
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
    cairo_surface_t* surface = CreateLargeImageSurface(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    surface_ = surface;
    impl_->lastValid = false;
    impl_->cr = cairo_create(surface_);
    impl_->width = width;
    impl_->height = height;
    return true;
}

Rect CanvasRenderer::ChangedArea() const {
    return impl_->changed;
}

void CanvasRenderer::ForgetLastFrame() {
    impl_->lastValid = false;
}

Rect CanvasRenderer::AreaToDraw(const KeyTable& table, const KeyboardSettings& settings,
                                const Scale& scale, bool picturesChanged) const {
    const Rect whole{0, 0, impl_->width, impl_->height};
    if (!impl_->lastValid || picturesChanged || !(settings == impl_->lastSettings) ||
        !SameScale(scale, impl_->lastScale))
        return whole;
    const KeyTable& last = impl_->lastTable;
    const int32_t offX = scale.KeyboardArea.left - scale.CanvasRect.left;
    const int32_t offY = scale.KeyboardArea.top - scale.CanvasRect.top;
    // Gives a slot's old and new extents together, each with its own selection mark; a slot
    // outside 0..kSlotCount-1 gives an empty rectangle.
    auto bothPlaces = [&](int slot) {
        if (slot < 0 || slot >= kSlotCount)
            return Rect{};
        return Union(KeyExtent(last[slot], last.Selection.IsMarked(slot), offX, offY),
                     KeyExtent(table[slot], table.Selection.IsMarked(slot), offX, offY));
    };
    Rect area;
    // Only slots whose key or mark changed add to the area, so an unchanged frame yields an empty
    // area and nothing is drawn.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!(table[slot] == last[slot]) ||
            table.Selection.IsMarked(slot) != last.Selection.IsMarked(slot))
            area = Union(area, bothPlaces(slot));
    }
    // The primary key is drawn last, so a change of it reorders both keys.
    if (table.Selection.Primary() != last.Selection.Primary()) {
        area = Union(area, bothPlaces(table.Selection.Primary()));
        area = Union(area, bothPlaces(last.Selection.Primary()));
    }
    if (area.IsEmpty())
        return area;
    // Cairo rasterises a rounded outline cut by the clip slightly differently from the whole
    // outline, so the area grows until every key it touches lies wholly inside it.
    for (bool grown = true; grown;) {
        // Repeats until a whole pass adds nothing. For example, if the area spans x 10..140 and a
        // key at 130..200 overlaps it, the area becomes 10..200, and the next pass can then catch
        // a key at 190..250. The area only grows and there are finitely many keys, so the loop
        // ends.
        grown = false;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const Rect extent = KeyExtent(table[slot], table.Selection.IsMarked(slot), offX, offY);
            if (extent.IsEmpty() || Intersect(extent, area).IsEmpty())
                continue;
            const Rect both = Union(area, extent);
            if (!(both == area)) {
                area = both;
                grown = true;
            }
        }
    }
    // Key extents may reach past the surface; the result is kept inside it.
    return Intersect(area, whole);
}

void CanvasRenderer::RememberFrame(const KeyTable& table, const KeyboardSettings& settings,
                                   const Scale& scale) {
    // Only the slots that differ are copied, so a drag step copies one key.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!(table[slot] == impl_->lastTable[slot]))
            impl_->lastTable[slot] = table[slot];
    }
    if (!(table.Selection == impl_->lastTable.Selection))
        impl_->lastTable.Selection = table.Selection;
    if (!(settings == impl_->lastSettings))
        impl_->lastSettings = settings;
    // The scale is always stored, and lastValid lets the next AreaToDraw reuse the copy.
    impl_->lastScale = scale;
    impl_->lastValid = true;
}

cairo_surface_t* CanvasRenderer::RenderCanvas(const KeyTable& table,
                                              const KeyboardSettings& settings,
                                              const Scale& scale) {
    if (!PrepareSurface(scale))
        return nullptr;
    // This is asked before the area is worked out, because when BeginFrame reports changed
    // pictures, AreaToDraw returns the whole surface.
    const bool picturesChanged = pictures_->BeginFrame();
    const Rect area = AreaToDraw(table, settings, scale, picturesChanged);
    impl_->changed = area;
    if (!area.IsEmpty()) {
        DrawTarget target{surface_, impl_->cr, impl_->width, impl_->height};
        // target.clip lets the drawing steps skip keys outside the area, and the Cairo clip keeps
        // their pixels within it; outside the area the surface keeps the last frame.
        target.clip = area;
        cairo_save(impl_->cr);
        cairo_rectangle(impl_->cr, area.left, area.top, area.Width(), area.Height());
        cairo_clip(impl_->cr);
        const CanvasFrame frame{target, table, settings, scale, *pictures_, impl_->text};
        impl_->text.BeginFrame();
        pictures_->Prepare(PicturesToDraw(frame));
        DrawBackground(frame);
        DrawKeys(frame);
        DrawOverlaps(frame);
        DrawGridAndRulers(frame);
        impl_->text.EndFrame();
        cairo_restore(impl_->cr);
        cairo_surface_flush(surface_);
    }
    // EndFrame is told whether the whole surface was drawn; it is called even when the area is
    // empty.
    pictures_->EndFrame(area == Rect{0, 0, impl_->width, impl_->height});
    // The frame is remembered even when nothing was drawn, so the kept copy matches what the
    // surface shows.
    RememberFrame(table, settings, scale);
    return surface_;
}

cairo_surface_t* CanvasRenderer::RenderLegendSheet(const KeyTable& table,
                                                   const KeyboardSettings& settings,
                                                   const Scale& scale) {
    if (!PrepareSurface(scale))
        return nullptr;
    // The surface is about to hold the sheet rather than a canvas, so the next RenderCanvas must
    // draw everything.
    impl_->lastValid = false;
    impl_->changed = Rect{0, 0, impl_->width, impl_->height};
    // The sheet never shows handles.
    KeyTable unmarked = table;
    // The marks are hidden on a copy, so the caller's table keeps its selection.
    HideSelectionMarks(unmarked);
    const CanvasFrame frame{DrawTarget{surface_, impl_->cr, impl_->width, impl_->height},
                            unmarked,
                            settings,
                            scale,
                            *pictures_,
                            impl_->text};
    // No area is worked out here, so the BeginFrame result is unused; the whole surface is drawn
    // with no Cairo clip.
    pictures_->BeginFrame();
    impl_->text.BeginFrame();
    pictures_->Prepare(PicturesToDraw(frame));
    DrawExportBackground(frame);
    DrawKeys(frame);
    DrawOverlaps(frame);
    pictures_->EndFrame();
    impl_->text.EndFrame();
    cairo_surface_flush(surface_);
    return surface_;
}

}  // namespace marlo
