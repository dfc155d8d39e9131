/*
 * Paints the keyboard canvas, one layer per function, onto a DrawTarget given by a CanvasFrame:
 * the background and corner mark with the keyboard outline or an export border, the keys, the
 * hatched overlaps, and the grid with its rulers. Key rectangles are in design coordinates and are
 * shifted by the frame's offsets onto the target. KeyExtent is used by DrawKey and PicturesWithin,
 * so the pictures requested ahead of a redraw are the ones DrawKey will fetch from the same cache
 * at the same sizes. Grid dots are written straight into the pixels, after all Cairo drawing in
 * that function.
 */
#include "render/canvas_drawing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/design_units.h"
#include "model/truncate.h"
#include "render/canvas_font.h"

namespace marlo {
namespace {

float F(int32_t v) {
    return static_cast<float>(v);
}

// Adds in 64 bits and saturates each edge, so keys placed near the int32 limits clamp instead of
// wrapping.
Rect Shifted(const Rect& r, int32_t dx, int32_t dy) {
    return Rect{SaturateToInt32(static_cast<int64_t>(r.left) + dx),
                SaturateToInt32(static_cast<int64_t>(r.top) + dy),
                SaturateToInt32(static_cast<int64_t>(r.right) + dx),
                SaturateToInt32(static_cast<int64_t>(r.bottom) + dy)};
}

// Each line leaves out its end point, which is the next line's start. A closed list such as the
// five-point outlines below therefore colours every corner exactly once.
void DrawPolyline(const DrawTarget& target, const int32_t (*points)[2], int count, Colour colour) {
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(target, points[i][0], points[i][1], points[i + 1][0], points[i + 1][1], colour);
}

// The image is stretched over the whole surface at the target's size, and it is requested at that
// size in PicturesWithin too.
void DrawBackgroundFill(const CanvasFrame& frame) {
    const DrawTarget& target = frame.target;
    FillSolidRect(target, Rect{0, 0, target.width, target.height}, frame.settings.BackgroundColor);
    if (!frame.settings.BackgroundImage.empty()) {
        DrawPictureStretched(
            target,
            frame.pictures.GetScaled(frame.settings.BackgroundImage, target.width, target.height),
            0, 0, target.width, target.height);
    }
}

// Outlines a right triangle of leg 16 * ScaleX in the top-left corner, then fills it row by row.
// For example, with ScaleX 1.5, leg is 24 and row 10 runs from x = 1 up to 14, excluding 14. The
// fill starts at row and column 1, so it stays inside the outline.
void DrawCornerMark(const CanvasFrame& frame) {
    const DrawTarget& target = frame.target;
    const float leg = 16.0f * frame.scale.ScaleX;
    const int32_t t = TruncToInt32(leg);
    DrawLine(target, 0, 0, t, 0, kCornerMarkOutline);
    DrawLine(target, t, 0, 0, t, kCornerMarkOutline);
    DrawLine(target, 0, t, 0, 0, kCornerMarkOutline);
    for (int32_t i = 1; F(i) < leg; ++i)
        DrawLine(target, 1, i, TruncToInt32(leg - F(i)), i, kCornerMarkFill);
}

// The cache request paired with where the picture's top-left corner lands on the target.
struct PlacedPicture {
    PictureRequest request;  // width 0: no picture to draw
    int32_t x = 0;
    int32_t y = 0;
};

// Where the key's picture goes on a key drawn at r.
PlacedPicture KeyPicture(const KeyInfo& key, const Rect& r) {
    PlacedPicture placed;
    if (key.Image.empty())
        return placed;
    // The picture sits inside the full border on every side. For a key from 10 to 60 with border
    // 3, x is 13 and the width is 44. A negative border makes the picture larger than the key.
    const int64_t inset = key.BorderThickness;
    // Width and height come from 64-bit edges: on a key reaching past the int32 range its edges
    // saturate, and right - left would overflow.
    const int64_t w = static_cast<int64_t>(r.right) - r.left - 2 * inset;
    const int64_t h = static_cast<int64_t>(r.bottom) - r.top - 2 * inset;
    if (w <= 0 || h <= 0)
        return placed;
    placed.x = SaturateToInt32(static_cast<int64_t>(r.left) + inset);
    placed.y = SaturateToInt32(static_cast<int64_t>(r.top) + inset);
    placed.request = PictureRequest{key.Image, SaturateToInt32(w), SaturateToInt32(h)};
    return placed;
}

// Ruler tick length in design pixels: long every centimetre, medium every half, short otherwise.
int32_t TickLength(int n) {
    // n counts millimetres, so n = 25 gives 13 and n = 30 gives 19.
    if (n % 10 == 0)
        return 19;
    if (n % 5 == 0)
        return 13;
    return 7;
}

}  // namespace

void DrawBackground(const CanvasFrame& frame) {
    DrawBackgroundFill(frame);
    DrawCornerMark(frame);
    const int32_t offX = frame.OffsetX();
    const int32_t offY = frame.OffsetY();
    // Right and bottom of the keyboard area relative to the canvas origin; the outline's top-left
    // corner is the frame offset.
    const int32_t kr = frame.scale.KeyboardArea.right - frame.scale.CanvasRect.left;
    const int32_t kb = frame.scale.KeyboardArea.bottom - frame.scale.CanvasRect.top;
    const int32_t outline[5][2] = {{offX, offY}, {kr, offY}, {kr, kb}, {offX, kb}, {offX, offY}};
    DrawPolyline(frame.target, outline, 5, kKeyboardOutline);
}

void DrawExportBackground(const CanvasFrame& frame) {
    DrawBackgroundFill(frame);
    DrawCornerMark(frame);
    const int32_t w = frame.target.width;
    const int32_t h = frame.target.height;
    // The border lies on the outermost pixel rows and columns; w - 1 and h - 1 are used because
    // rectangles and lines stop short of their far edge.
    const int32_t border[5][2] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}};
    DrawPolyline(frame.target, border, 5, kExportFrame);
}

void DrawKeys(const CanvasFrame& frame) {
    // Slots are painted in index order, so a later key covers an earlier one where they overlap.
    // The primary selection is then painted a second time, so it appears on top of all of them.
    for (int slot = 0; slot < kSlotCount; ++slot)
        DrawKey(frame, slot);
    const int primary = frame.table.Selection.Primary();
    if (primary >= 0)
        DrawKey(frame, primary);
}

Rect KeyExtent(const KeyInfo& key, bool marked, int32_t offX, int32_t offY) {
    // Keys with an empty area are never drawn, and the empty result makes every intersection test
    // skip them.
    if (key.AreaRect.IsEmpty())
        return Rect{};
    // A border of t pixels (negative ones included) and the 2-pixel pen of a borderless key stay
    // within |t| + 2 of the key; the legend is clipped to the key, the picture inset by t.
    const int64_t margin = std::abs(static_cast<int64_t>(key.BorderThickness)) + 2;
    // margin is int64, so the subtractions below are done in 64 bits before saturating.
    const Rect r = Shifted(key.AreaRect, offX, offY);
    Rect extent{SaturateToInt32(r.left - margin), SaturateToInt32(r.top - margin),
                SaturateToInt32(r.right + margin), SaturateToInt32(r.bottom + margin)};
    // Handles of a marked key can reach outside its border, so the extent grows to cover each
    // non-empty one.
    if (marked) {
        for (const Rect& handle : key.AreaHandles) {
            const Rect h = Shifted(handle, offX, offY);
            if (h.IsEmpty())
                continue;
            extent.left = std::min(extent.left, h.left);
            extent.top = std::min(extent.top, h.top);
            extent.right = std::max(extent.right, h.right);
            extent.bottom = std::max(extent.bottom, h.bottom);
        }
    }
    return extent;
}

namespace {

// Lists the cache requests a redraw of writable will make. The background comes first, at full
// size, whenever an image is set. Key pictures are included only for keys whose extent meets
// writable, using the same test and KeyPicture sizing as DrawKey.
std::vector<PictureRequest> PicturesWithin(const KeyTable& table, const KeyboardSettings& settings,
                                           int32_t width, int32_t height, const Rect& writable,
                                           int32_t offX, int32_t offY) {
    std::vector<PictureRequest> requests;
    if (!settings.BackgroundImage.empty())
        requests.push_back(PictureRequest{settings.BackgroundImage, width, height});
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyInfo& key = table[slot];
        if (key.Image.empty() || key.AreaRect.IsEmpty() ||
            Intersect(KeyExtent(key, table.Selection.IsMarked(slot), offX, offY), writable)
                .IsEmpty())
            continue;
        PlacedPicture placed = KeyPicture(key, Shifted(key.AreaRect, offX, offY));
        if (placed.request.width > 0)
            requests.push_back(std::move(placed.request));
    }
    return requests;
}

}  // namespace

// Uses the frame's current surface, clip and offsets.
std::vector<PictureRequest> PicturesToDraw(const CanvasFrame& frame) {
    return PicturesWithin(frame.table, frame.settings, frame.target.width, frame.target.height,
                          frame.target.Writable(), frame.OffsetX(), frame.OffsetY());
}

// Plans for a full canvas from the scale alone. The canvas rectangle's size stands in for the
// surface, and the offsets are taken from the keyboard area. An empty canvas asks for nothing.
std::vector<PictureRequest> PicturesToDraw(const KeyTable& table, const KeyboardSettings& settings,
                                           const Scale& scale) {
    const int32_t width = scale.CanvasRect.Width();
    const int32_t height = scale.CanvasRect.Height();
    if (width <= 0 || height <= 0)
        return {};
    return PicturesWithin(table, settings, width, height, Rect{0, 0, width, height},
                          scale.KeyboardArea.left - scale.CanvasRect.left,
                          scale.KeyboardArea.top - scale.CanvasRect.top);
}

void DrawKey(const CanvasFrame& frame, int slot) {
    if (slot < 0 || slot >= kSlotCount)
        return;
    const KeyInfo& key = frame.table[slot];
    if (key.AreaRect.IsEmpty())
        return;
    const bool marked = frame.table.Selection.IsMarked(slot);
    // This is the same extent test as in PicturesWithin, so a key outside the clip neither draws
    // nor fetches its picture.
    if (Intersect(KeyExtent(key, marked, frame.OffsetX(), frame.OffsetY()), frame.target.Writable())
            .IsEmpty())
        return;
    const DrawTarget& target = frame.target;
    const int32_t offX = frame.OffsetX();
    const int32_t offY = frame.OffsetY();
    const Rect r = Shifted(key.AreaRect, offX, offY);
    const int32_t t = key.BorderThickness;

    // The picture covers the face inside the full border width.
    cairo_surface_t* picture = nullptr;
    const PlacedPicture placed = KeyPicture(key, r);
    if (placed.request.width > 0)
        picture = frame.pictures.GetScaled(key.Image, placed.request.width, placed.request.height);
    // Under an opaque picture no pixel of the face fill would remain visible.
    const bool faceHidden = picture != nullptr && t >= 0 &&
                            cairo_image_surface_get_format(picture) == CAIRO_FORMAT_RGB24;
    const std::optional<Colour> brush =
        faceHidden ? std::nullopt : std::optional<Colour>(key.FillColor);

    // The border's path is inset by half the pen so the border lies inside the key.
    if (t != 0) {
        // Because the pen is centred on the path, a border of 5 moved in by 2 covers r.left
        // through r.left + 4, which keeps it inside the key.
        const int32_t half = t / 2;
        Rect path = {SaturateToInt32(static_cast<int64_t>(r.left) + half),
                     SaturateToInt32(static_cast<int64_t>(r.top) + half),
                     SaturateToInt32(static_cast<int64_t>(r.right) - half),
                     SaturateToInt32(static_cast<int64_t>(r.bottom) - half)};
        DrawRoundRect(target, path, key.RoundCornerRadius, key.RoundCornerRadius, t,
                      key.BorderColor, brush);
    } else {
        // A borderless key still gets a 2-pixel outline, drawn in its own fill colour.
        DrawRoundRect(target, r, key.RoundCornerRadius, key.RoundCornerRadius, 2, key.FillColor,
                      brush);
    }
    if (picture != nullptr) {
        DrawPictureStretched(target, picture, placed.x, placed.y, placed.request.width,
                             placed.request.height);
    }

    // The legend is drawn after the picture so it is not covered by it. The handles come last, on
    // top of everything else.
    frame.text.DrawLegend(target, key, r);

    if (marked) {
        for (const Rect& handle : key.AreaHandles)
            FillSolidRect(target, Shifted(handle, offX, offY), kHandleColour);
    }
}

void DrawOverlaps(const CanvasFrame& frame) {
    const int32_t offX = frame.OffsetX();
    const int32_t offY = frame.OffsetY();
    // Each unordered pair of keys is tested once. Where three keys share an area, that area is
    // filled and hatched once for every overlapping pair.
    for (int i = 0; i < kSlotCount - 1; ++i) {
        const Rect& a = frame.table[i].AreaRect;
        if (a.IsEmpty())
            continue;
        for (int j = i + 1; j < kSlotCount; ++j) {
            const Rect& b = frame.table[j].AreaRect;
            if (b.IsEmpty())
                continue;
            const Rect overlap = Intersect(a, b);
            if (overlap.IsEmpty())
                continue;
            const Rect x = Shifted(overlap, offX, offY);
            // The solid fill hides the keys below it. The hatch then adds an outline in the same
            // fill colour and lines of kOverlapHatch across it.
            FillSolidRect(frame.target, x, kOverlapFill);
            DrawHatchedRect(frame.target, x, kOverlapFill, kOverlapHatch);
        }
    }
}

void DrawGridAndRulers(const CanvasFrame& frame) {
    // A ShowGrid of 0 skips the rulers, the labels and the dots.
    if (frame.settings.ShowGrid == 0)
        return;
    const DrawTarget& target = frame.target;
    const float sx = frame.scale.ScaleX;
    const float sy = frame.scale.ScaleY;
    const int32_t offX = frame.OffsetX();
    const int32_t offY = frame.OffsetY();
    const float fx = F(offX);
    const float fy = F(offY);
    const LogFont font = MakeCanvasFont(frame.scale);
    auto label = [&](int32_t x, int32_t y, const std::string& text) {
        frame.text.DrawTextAt(target, x, y, text, font, kGridColour);
    };

    // The vertical ruler has one tick per millimetre. Each tick runs leftwards from the keyboard's
    // left edge, shortened by TickLength scaled by sy, and stops short of its end point.
    for (int n = 0; n <= kSurfaceHeightMm; ++n) {
        const int32_t y = TruncToInt32(F(kPixelsPerMm * n) * sy + fy);
        DrawLine(target, offX, y, TruncToInt32(fx - F(TickLength(n)) * sx), y, kGridColour);
    }
    // The labels 0 to 6 sit left of the ticks, 60 design pixels apart, with "(cm)" placed 54
    // design pixels below the last one.
    for (int k = 0; k <= 6; ++k)
        label(TruncToInt32(fx - 17.0f * sx), TruncToInt32(F(60 * k) * sy + fy), std::to_string(k));
    label(TruncToInt32(fx - 17.0f * sx), TruncToInt32(360.0f * sy + fy + 54.0f * sy), "(cm)");

    for (int n = 0; n <= kSurfaceWidthMm; ++n) {
        const int32_t x = TruncToInt32(F(kPixelsPerMm * n) * sx + fx);
        DrawLine(target, x, offY, x, TruncToInt32(fy - F(TickLength(n)) * sy), kGridColour);
    }
    // The labels 0 to 18 above the horizontal ruler are moved 2 pixels right of each tick
    // position, and "(cm)" follows 1080 design pixels along.
    for (int k = 0; k <= 18; ++k)
        label(TruncToInt32(F(60 * k) * sx + F(offX + 2)), TruncToInt32(fy - 22.0f * sy),
              std::to_string(k));
    label(TruncToInt32(1080.0f * sx + F(offX + 2) + 6.0f * sx), TruncToInt32(fy - 11.0f * sy),
          "(cm)");

    // Dots last, above keys, overlap marks and the outline. There is no column at 0.
    const PixelWriter dots(target);
    const uint32_t dot = PixelOf(kGridColour);
    for (int32_t v = 0; v <= kAreaHeight; v += kPixelsPerMm) {
        const int32_t y = TruncToInt32(F(v) * sy + fy);
        // Dots are set at each kPixelsPerMm step across the area. Pixels that fall outside the
        // surface or the clip are dropped by Set.
        for (int32_t u = kPixelsPerMm; u <= kAreaWidth; u += kPixelsPerMm)
            dots.Set(TruncToInt32(F(u) * sx + fx), y, dot);
    }
}

}  // namespace marlo
