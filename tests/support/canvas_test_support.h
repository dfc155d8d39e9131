#pragma once

#include <cairo.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <string>

#include "model/geometry.h"
#include "model/key_table.h"
#include "raster/gdi_primitives.h"
#include "render/canvas_renderer.h"

namespace marlo::test {

// Pixel of a rendered canvas surface as 0x00BBGGRR.
inline Colour At(cairo_surface_t* surface, int32_t x, int32_t y) {
    DrawTarget target{surface, nullptr, cairo_image_surface_get_width(surface),
                      cairo_image_surface_get_height(surface)};
    return PixelAt(target, x, y);
}

// Smallest rectangle holding every pixel of the region that differs from the given colour;
// empty when there is none.
inline Rect InkBox(cairo_surface_t* surface, const Rect& region, Colour background) {
    Rect box{region.right, region.bottom, region.left, region.top};
    for (int32_t y = region.top; y < region.bottom; ++y) {
        for (int32_t x = region.left; x < region.right; ++x) {
            if (At(surface, x, y) == background)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box.IsEmpty() ? Rect{} : box;
}

// A 1150 x 698 client area: both scales 1.0, canvas 1150 x 478, keyboard area at (32, 32) on it.
struct ScaleOneCanvas {
    Scale scale = ComputeScale(1150, 698);
    KeyTable table;
    KeyboardSettings settings;
    CanvasRenderer renderer;

    ScaleOneCanvas() { ResetKeyTable(table, scale); }

    // A key by millimetres, with a legend that draws nothing unless a test sets one.
    KeyInfo& AddKey(int slot, int32_t x, int32_t y, int32_t w, int32_t h) {
        KeyInfo& key = table[slot];
        SetKeyRect(key, scale, x, y, w, h);
        key.Label.clear();
        return key;
    }

    cairo_surface_t* Render() { return renderer.RenderCanvas(table, settings, scale); }
    cairo_surface_t* RenderSheet() { return renderer.RenderLegendSheet(table, settings, scale); }
};

// Writes a picture of 2 x 2 pixels, one colour per quadrant (top-left, top-right, bottom-left,
// bottom-right), as PNG; returns false when it cannot.
inline bool WriteQuadrantPng(const std::string& path, Colour tl, Colour tr, Colour bl, Colour br) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 2);
    DrawTarget target{s, nullptr, 2, 2};
    SetPixel(target, 0, 0, tl);
    SetPixel(target, 1, 0, tr);
    SetPixel(target, 0, 1, bl);
    SetPixel(target, 1, 1, br);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace marlo::test
