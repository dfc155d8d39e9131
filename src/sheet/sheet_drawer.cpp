#include "sheet/sheet_drawer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/design_units.h"
#include "pictures/picture_cache.h"
#include "render/canvas_drawing.h"
#include "render/text_painter.h"
#include "sheet/key_shape.h"
#include "sheet/sheet_pictures.h"
#include "sheet/true_size_sheet.h"

namespace marlo {
namespace {

// Legends are laid out as the true-size sheet lays them out at this resolution, and drawn from
// there at any scale.
constexpr double kLegendLayoutDpi = kDefaultSheetDpi;

// The overlap mark's hatch as the screen shows it: a one-pixel line rising to the right every
// 8 pixels across, at 6 pixels a millimetre; the canvas's pattern starts at its own corner,
// 32 pixels before the surface's, which puts a line through every x + y = 4/3 k mm.
constexpr double kHatchStepMm = 8.0 / kPixelsPerMm;
constexpr double kHatchWidthMm = kMmPerLayoutPixel / 1.4142135623730951;

void SetColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

PictureTarget PictureTargetOf(cairo_t* cr) {
    switch (cairo_surface_get_type(cairo_get_target(cr))) {
        case CAIRO_SURFACE_TYPE_PDF:
        case CAIRO_SURFACE_TYPE_PS:
            return PictureTarget::Pdf;
        case CAIRO_SURFACE_TYPE_SVG:
            return PictureTarget::Svg;
        default:
            return PictureTarget::Pixels;
    }
}

bool IsVectorTarget(cairo_t* cr) {
    return PictureTargetOf(cr) != PictureTarget::Pixels;
}

void RoundRectPath(cairo_t* cr, const MmRect& r, double rx, double ry) {
    if (rx <= 0.0 || ry <= 0.0) {
        cairo_rectangle(cr, r.left, r.top, r.width, r.height);
        return;
    }
    const double right = r.left + r.width;
    const double bottom = r.top + r.height;
    auto corner = [cr, rx, ry](double cx, double cy, double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0.0, 0.0, 1.0, from, to);
        cairo_restore(cr);
    };
    constexpr double kHalfPi = 1.5707963267948966;
    cairo_new_sub_path(cr);
    corner(right - rx, r.top + ry, -kHalfPi, 0.0);
    corner(right - rx, bottom - ry, 0.0, kHalfPi);
    corner(r.left + rx, bottom - ry, kHalfPi, 2.0 * kHalfPi);
    corner(r.left + rx, r.top + ry, 2.0 * kHalfPi, 3.0 * kHalfPi);
    cairo_close_path(cr);
}

bool MeetsSurface(const MmRect& r) {
    return r.left < kSurfaceWidthMm && r.top < kSurfaceHeightMm && r.left + r.width > 0.0 &&
           r.top + r.height > 0.0;
}

// The whole picture stretched over the box, sampled without smoothing as the canvas does.
void PaintPicture(cairo_t* cr, cairo_surface_t* picture, const MmRect& box) {
    const int32_t width = cairo_image_surface_get_width(picture);
    const int32_t height = cairo_image_surface_get_height(picture);
    if (width <= 0 || height <= 0 || box.IsEmpty())
        return;
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_clip(cr);
    cairo_translate(cr, box.left, box.top);
    cairo_scale(cr, box.width / width, box.height / height);
    cairo_set_source_surface(cr, picture, 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

cairo_t* MeasuringContext(cairo_surface_t* surface) {
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    return cr;
}

// The legend as the canvas shows it, drawn line by line: a line whose ink lies inside the
// legend's clip is drawn without one, a line wholly outside it is left out. A PDF or SVG then
// keeps no clip path for most legends (sixty were an eighth of an SVG of text keys). A line
// across the clip's edge has the whole legend drawn clipped, as the canvas draws it.
void ShowLegendWithoutClip(cairo_t* cr, const LegendPlacement& legend, Colour colour) {
    if (!legend.drawn || legend.layout == nullptr)
        return;
    struct Line {
        PangoLayoutLine* line;
        double x;
        double baseline;
    };
    std::vector<Line> shown;
    bool acrossTheClip = false;
    PangoLayoutIter* iter = pango_layout_get_iter(legend.layout);
    do {
        PangoRectangle ink{};
        PangoRectangle logical{};
        pango_layout_iter_get_line_extents(iter, &ink, &logical);
        pango_extents_to_pixels(&ink, nullptr);  // grown to whole pixels
        if (ink.width <= 0 || ink.height <= 0)
            continue;
        const int64_t right = static_cast<int64_t>(ink.x) + ink.width;
        const int64_t bottom = static_cast<int64_t>(ink.y) + ink.height;
        if (right <= 0 || bottom <= 0 || ink.x >= legend.clipWidth || ink.y >= legend.clipHeight)
            continue;
        if (ink.x < 0 || ink.y < 0 || right > legend.clipWidth || bottom > legend.clipHeight) {
            acrossTheClip = true;
            break;
        }
        shown.push_back({pango_layout_iter_get_line_readonly(iter),
                         static_cast<double>(logical.x) / PANGO_SCALE,
                         static_cast<double>(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    if (acrossTheClip) {
        TextPainter::ShowLegend(cr, legend, colour);
        return;
    }
    cairo_save(cr);
    SetColour(cr, colour);
    for (const Line& line : shown) {
        cairo_move_to(cr, legend.textRect.left + line.x, legend.textRect.top + line.baseline);
        pango_cairo_show_layout_line(cr, line.line);
    }
    cairo_restore(cr);
}

MmRect KeyMmRect(const KeyInfo& key) {
    return KeyShapeOf(key).key;
}

}  // namespace

struct SheetDrawer::Impl {
    SheetOptions options;
    PictureCache cache;
    SheetPictures pictures{cache, options.maxPictureDpi};
    TextPainter text;
    const Scale layoutScale = TrueSizeScale(kLegendLayoutDpi);
    // Legends are measured with the font metrics of the canvas's image surfaces (advances in
    // whole pixels), so they break their lines as the canvas and the true-size sheet do whatever
    // the page is drawn on. The surface is a recording one: an image surface's fonts would also
    // round glyph positions to the target's units, which on a page in millimetres cuts glyphs off
    // at the legend's clip.
    SurfacePtr measureSurface{cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr)};
    cairo_t* measure = MeasuringContext(measureSurface.get());

    explicit Impl(const SheetOptions& o) : options(o) { cache.BeginFrame(); }
    ~Impl() {
        cairo_destroy(measure);
        cache.EndFrame();
    }

    double LayoutPixelsPerMm() const { return layoutScale.ScaleX * kPixelsPerMm; }

    void DrawBackground(cairo_t* cr, const KeyboardSettings& settings, PictureTarget target);
    void DrawKey(cairo_t* cr, const KeyInfo& key, const KeyInfo& laidOut, PictureTarget target);
    void DrawOverlaps(cairo_t* cr, const KeyTable& table, const KeyTable& laidOut);
    void DrawCutLines(cairo_t* cr, const KeyTable& table, const KeyTable& laidOut);
    void DrawCaption(cairo_t* cr, const PlacedSurface& placed, const std::string& caption);
};

void SheetDrawer::Impl::DrawBackground(cairo_t* cr, const KeyboardSettings& settings,
                                       PictureTarget target) {
    SetColour(cr, settings.BackgroundColor);
    cairo_paint(cr);
    if (settings.BackgroundImage.empty())
        return;
    // The canvas stretches the picture over its whole strip, margins included, of which the
    // surface shows the part inside the keyboard area.
    const MmRect strip{-(kAreaOriginX - kCanvasOriginX) * kMmPerLayoutPixel,
                       -(kAreaOriginY - kCanvasOriginY) * kMmPerLayoutPixel,
                       kCanvasWidth * kMmPerLayoutPixel, kCanvasHeight * kMmPerLayoutPixel};
    if (cairo_surface_t* picture =
            pictures.ForBox(settings.BackgroundImage, strip.width, strip.height, target))
        PaintPicture(cr, picture, strip);
}

void SheetDrawer::Impl::DrawKey(cairo_t* cr, const KeyInfo& key, const KeyInfo& laidOut,
                                PictureTarget target) {
    if (laidOut.AreaRect.IsEmpty())
        return;
    const KeyShape shape = KeyShapeOf(key);
    if (!MeetsSurface(shape.outline) && !(shape.picture && MeetsSurface(*shape.picture)))
        return;

    RoundRectPath(cr, shape.path, shape.cornerRxMm, shape.cornerRyMm);
    SetColour(cr, key.FillColor);
    if (shape.penMm > 0.0) {
        cairo_fill_preserve(cr);
        SetColour(cr, key.BorderColor);
        cairo_set_line_width(cr, shape.penMm);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }

    if (shape.picture && !key.Image.empty()) {
        if (cairo_surface_t* picture =
                pictures.ForBox(key.Image, shape.picture->width, shape.picture->height, target))
            PaintPicture(cr, picture, *shape.picture);
    }

    // The legend as the true-size sheet places it, in its pixels, drawn scaled to millimetres.
    const DrawTarget measureTarget{measureSurface.get(), measure,
                                   SurfacePixelsWide(kLegendLayoutDpi),
                                   SurfacePixelsHigh(kLegendLayoutDpi)};
    const LegendPlacement legend = text.PlaceLegend(measureTarget, laidOut, laidOut.AreaRect);
    if (legend.drawn) {
        cairo_save(cr);
        const double mmPerPixel = 1.0 / LayoutPixelsPerMm();
        cairo_scale(cr, mmPerPixel, mmPerPixel);
        ShowLegendWithoutClip(cr, legend, key.FontColor);
        cairo_restore(cr);
    }
}

void SheetDrawer::Impl::DrawOverlaps(cairo_t* cr, const KeyTable& table, const KeyTable& laidOut) {
    for (int i = 0; i < kSlotCount - 1; ++i) {
        if (laidOut[i].AreaRect.IsEmpty())
            continue;
        const MmRect a = KeyMmRect(table[i]);
        for (int j = i + 1; j < kSlotCount; ++j) {
            if (laidOut[j].AreaRect.IsEmpty())
                continue;
            const MmRect b = KeyMmRect(table[j]);
            const double left = std::max(a.left, b.left);
            const double top = std::max(a.top, b.top);
            const double right = std::min(a.left + a.width, b.left + b.width);
            const double bottom = std::min(a.top + a.height, b.top + b.height);
            if (!(right > left && bottom > top) ||
                !MeetsSurface({left, top, right - left, bottom - top}))
                continue;
            cairo_save(cr);
            cairo_rectangle(cr, left, top, right - left, bottom - top);
            SetColour(cr, kOverlapFill);
            cairo_fill(cr);
            // The hatch inside the mark's one-pixel outline, which has the fill's colour.
            const double inset = kMmPerLayoutPixel;
            if (right - left > 2 * inset && bottom - top > 2 * inset) {
                cairo_rectangle(cr, left + inset, top + inset, right - left - 2 * inset,
                                bottom - top - 2 * inset);
                cairo_clip(cr);
                const double first = std::ceil((left + top) / kHatchStepMm);
                const double last = std::floor((right + bottom) / kHatchStepMm);
                for (double k = first; k <= last; ++k) {
                    const double sum = k * kHatchStepMm;
                    cairo_move_to(cr, sum - bottom, bottom);
                    cairo_line_to(cr, sum - top, top);
                }
                SetColour(cr, kOverlapHatch);
                cairo_set_line_width(cr, kHatchWidthMm);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
    }
}

void SheetDrawer::Impl::DrawCutLines(cairo_t* cr, const KeyTable& table, const KeyTable& laidOut) {
    cairo_save(cr);
    cairo_rectangle(cr, 0.0, 0.0, kSurfaceWidthMm, kSurfaceHeightMm);
    cairo_clip(cr);
    cairo_new_path(cr);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (laidOut[slot].AreaRect.IsEmpty())
            continue;
        const KeyShape shape = KeyShapeOf(table[slot]);
        if (MeetsSurface(shape.outline))
            RoundRectPath(cr, shape.outline, shape.outlineRxMm, shape.outlineRyMm);
    }
    SetColour(cr, kCutLineColour);
    cairo_set_line_width(cr, kCutLineWidthMm);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The surface's own edge whole, not halved by the clip.
    cairo_save(cr);
    cairo_rectangle(cr, 0.0, 0.0, kSurfaceWidthMm, kSurfaceHeightMm);
    SetColour(cr, kCutLineColour);
    cairo_set_line_width(cr, kCutLineWidthMm);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void SheetDrawer::Impl::DrawCaption(cairo_t* cr, const PlacedSurface& placed,
                                    const std::string& caption) {
    if (!placed.hasCaption || caption.empty())
        return;
    cairo_save(cr);
    cairo_translate(cr, placed.captionLeftMm, placed.captionTopMm);
    // One user unit a point, as the caption's size is given.
    cairo_scale(cr, 1.0 / kPointsPerMm, 1.0 / kPointsPerMm);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_cairo_context_set_resolution(pango_layout_get_context(layout), 72.0);
    pango_layout_context_changed(layout);
    PangoFontDescription* font = pango_font_description_from_string("Sans");
    pango_font_description_set_absolute_size(font, kCaptionSizePt * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, caption.c_str(), static_cast<int>(caption.size()));
    const double widthPt = std::clamp(placed.captionWidthMm * kPointsPerMm, 1.0, 1.0e5);
    pango_layout_set_width(layout, static_cast<int>(widthPt * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_move_to(cr, 0.0, 0.0);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

SheetDrawer::SheetDrawer(SheetOptions options) : impl_(std::make_unique<Impl>(options)) {}

SheetDrawer::~SheetDrawer() = default;

void SheetDrawer::DrawSurface(cairo_t* cr, const KeyTable& table, const KeyboardSettings& settings,
                              const std::string& pictureFolder) {
    const PictureTarget target = PictureTargetOf(cr);
    impl_->pictures.SetLayoutFolder(pictureFolder);
    const KeyTable laidOut = TableAtScale(table, impl_->layoutScale);
    cairo_save(cr);
    cairo_rectangle(cr, 0.0, 0.0, kSurfaceWidthMm, kSurfaceHeightMm);
    cairo_clip(cr);
    impl_->DrawBackground(cr, settings, target);
    impl_->text.BeginFrame();
    for (int slot = 0; slot < kSlotCount; ++slot)
        impl_->DrawKey(cr, table[slot], laidOut[slot], target);
    // The selected key lies above every other, as on the screen.
    const int32_t selected = table.Selection.Primary();
    if (selected >= 0 && selected < kSlotCount)
        impl_->DrawKey(cr, table[selected], laidOut[selected], target);
    impl_->text.EndFrame();
    impl_->DrawOverlaps(cr, table, laidOut);
    cairo_restore(cr);
    if (impl_->options.cutLines)
        impl_->DrawCutLines(cr, table, laidOut);
}

void SheetDrawer::DrawPage(cairo_t* cr, const SheetPageLayout& page,
                           std::span<const SheetContent> sheets) {
    for (size_t i = 0; i < page.surfaces.size() && i < sheets.size(); ++i) {
        const PlacedSurface& placed = page.surfaces[i];
        cairo_save(cr);
        cairo_translate(cr, placed.leftMm, placed.topMm);
        DrawSurface(cr, sheets[i].table, sheets[i].settings, sheets[i].pictureFolder);
        cairo_restore(cr);

        if (!placed.cropMarks.empty()) {
            cairo_save(cr);
            cairo_new_path(cr);
            for (const MmLine& mark : placed.cropMarks) {
                cairo_move_to(cr, mark.x1, mark.y1);
                cairo_line_to(cr, mark.x2, mark.y2);
            }
            cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
            double width = kCropMarkWidthPt / kPointsPerMm;
            // On pixels (a preview) a mark thinner than a pixel would fade to grey.
            if (!IsVectorTarget(cr)) {
                double dx = 1.0;
                double dy = 0.0;
                cairo_device_to_user_distance(cr, &dx, &dy);
                width = std::max(width, std::hypot(dx, dy));
            }
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        impl_->DrawCaption(cr, placed, sheets[i].caption);
    }
}

}  // namespace marlo
