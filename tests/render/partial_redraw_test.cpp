/*
 * Checks that a renderer redrawing only the changed area gives frames identical to a full redraw.
 * CrowdedLayout builds a reproducible layout from a seed: 24 overlapping keys with mixed borders,
 * corners, alignments and pictures over a background picture. The test then plays random mouse
 * gestures through the editing handlers. After each press, each move and each release, SameFrame
 * compares the partial renderer's frame with one from a second renderer whose last frame is
 * forgotten first, so it redraws everything. A last test shows that a picture changed on disk is
 * redrawn even when the frame would otherwise redraw only another key.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "canvas_test_support.h"
#include "editing/mouse_editing.h"
#include "render/canvas_renderer.h"
#include "temp_folder.h"

namespace marlo {
namespace {

// A picture whose pixels run through every alpha value, so partly covered faces show through.
bool WriteTranslucentPng(const std::string& path, int size, uint32_t tint) {
    // Cairo's ARGB32 pixels are premultiplied, so each colour channel is scaled by alpha: at pixel
    // (1, 0) alpha is 37, and the tint 0xFF8020 gives r = 37, g = 128 * 37 / 255 = 18 and b = 4.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    // Cairo needs a flush before its data is written directly, and mark_dirty after, or the writes
    // may be lost.
    cairo_surface_flush(s);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                                y * cairo_image_surface_get_stride(s));
        for (int x = 0; x < size; ++x) {
            const uint32_t a = static_cast<uint32_t>((x * 37 + y * 11) % 256);
            const uint32_t r = ((tint >> 16) & 0xFF) * a / 255;
            const uint32_t g = ((tint >> 8) & 0xFF) * a / 255;
            const uint32_t b = (tint & 0xFF) * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// Both frames differ nowhere (the unused byte of each pixel aside).
::testing::AssertionResult SameFrame(cairo_surface_t* partial, cairo_surface_t* full) {
    cairo_surface_flush(partial);
    cairo_surface_flush(full);
    // Both surfaces have the same size. The top byte is masked off, because RGB24 leaves it
    // unused.
    const int width = cairo_image_surface_get_width(full);
    const int height = cairo_image_surface_get_height(full);
    for (int y = 0; y < height; ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(partial) + y * cairo_image_surface_get_stride(partial));
        const auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(full) +
                                                          y * cairo_image_surface_get_stride(full));
        for (int x = 0; x < width; ++x) {
            if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF)) {
                return ::testing::AssertionFailure()
                       << "first difference at " << x << ", " << y << ": " << std::hex
                       << (a[x] & 0xFFFFFF) << " instead of " << (b[x] & 0xFFFFFF);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// A crowded layout: overlapping keys with borders of every kind (none, thick, negative), rounded
// corners, legends in each alignment, opaque and translucent pictures, over a background picture.
struct CrowdedLayout {
    // The folder is declared first so it exists before the constructor writes the pictures into
    // it, and scale comes before table because ResetKeyTable reads the computed scale.
    test::TempFolder folder;
    Scale scale;
    KeyTable table;
    KeyboardSettings settings;

    CrowdedLayout(int32_t clientWidth, int32_t clientHeight, uint32_t seed)
        : scale(ComputeScale(clientWidth, clientHeight)) {
        ResetKeyTable(table, scale);
        const std::string translucent = folder.File("translucent.png");
        const std::string opaque = folder.File("opaque.png");
        const std::string background = folder.File("background.png");
        EXPECT_TRUE(WriteTranslucentPng(translucent, 37, 0xFF8020));
        EXPECT_TRUE(test::WriteQuadrantPng(opaque, 0x0000FF, 0x00FF00, 0xFF0000, 0x202020));
        EXPECT_TRUE(test::WriteQuadrantPng(background, 0xF0F0F0, 0xE0FFE0, 0xFFE0E0, 0xE0E0FF));
        settings.BackgroundImage = background;
        settings.ShowGrid = 1;
        const char* aligns[] = {"TopLeft",    "TopCenter",    "TopRight",
                                "MiddleLeft", "MiddleCenter", "MiddleRight",
                                "BottomLeft", "BottomCenter", "BottomRight"};
        const int32_t borders[] = {0, 1, 2, 5, -3};
        // A fixed seed makes the layout the same on every run, so a failure can be reproduced.
        std::mt19937 random(seed);
        for (int slot = 0; slot < 24; ++slot) {
            KeyInfo& key = table[slot];
            // Widths run from 8 to 27 mm and heights from 6 to 17 mm. Each origin is drawn modulo
            // the space left, so every key ends inside the surface.
            const int32_t w = 8 + static_cast<int32_t>(random() % 20);
            const int32_t h = 6 + static_cast<int32_t>(random() % 12);
            SetKeyRect(key, scale, static_cast<int32_t>(random() % (kSurfaceWidthMm - w)),
                       static_cast<int32_t>(random() % (kSurfaceHeightMm - h)), w, h);
            key.ApplyLegendDefaults();
            // The "&" underlines the w through the mnemonic rule.
            key.Label = "K" + std::to_string(slot) + " &wide legend text";
            key.LabelAlign = aligns[slot % 9];
            key.FillColor = 0x102030u * static_cast<uint32_t>(slot % 7 + 1);
            key.BorderColor = 0x3050F0;
            key.FontColor = 0x000080;
            // Borders cycle through 0, 1, 2, 5 and -3, corner radii through 0, 7 and 14, and
            // character heights through 11 to 16 pixels. Every third slot has no picture.
            key.BorderThickness = borders[slot % 5];
            key.RoundCornerRadius = (slot % 3) * 7;
            key.Font.lfHeight = -11 - slot % 6;
            if (slot % 3 == 0)
                key.Image = translucent;
            else if (slot % 3 == 1)
                key.Image = opaque;
        }
    }
};

// Random presses, drags of keys and handles, key placements and clicks beside the keys, each step
// rendered once by a renderer that redraws only what changed and once in full by another: the two
// frames must be the same after every step.
class PartialRedrawTest : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

TEST_P(PartialRedrawTest, MatchesFullRedrawAfterRandomDrags) {
    const auto [clientWidth, clientHeight] = GetParam();
    for (uint32_t seed : {1u, 2u, 3u}) {
        CrowdedLayout layout(clientWidth, clientHeight, seed);
        const Scale& scale = layout.scale;
        KeyTable& table = layout.table;
        MouseEditingState mouse;
        CanvasRenderer partial;
        CanvasRenderer full;
        // A different stream from the layout's seed, so the gestures do not repeat the numbers
        // that placed the keys.
        std::mt19937 random(seed * 7919u);
        const Rect& area = scale.KeyboardArea;
        // r must have positive width and height, since they are used as moduli.
        auto pointIn = [&](const Rect& r) {
            return std::pair<int32_t, int32_t>{
                r.left + static_cast<int32_t>(random() % static_cast<uint32_t>(r.Width())),
                r.top + static_cast<int32_t>(random() % static_cast<uint32_t>(r.Height()))};
        };
        // This first render gives the partial renderer a previous frame, so the frames that follow
        // can be drawn in part.
        partial.RenderCanvas(table, layout.settings, scale);
        int partialFrames = 0;
        for (int gesture = 0; gesture < 40; ++gesture) {
            // Press on a key, on a handle of the selected key, on nothing, or place a new key.
            const uint32_t kind = random() % 6;
            std::pair<int32_t, int32_t> press = pointIn(area);
            if (kind <= 2) {
                const KeyInfo& key = table[static_cast<int>(random() % 24)];
                if (!key.DialogRect.IsEmpty())
                    press = pointIn(key.DialogRect);
            } else if (kind == 3 && table.Selection.Primary() >= 0) {
                const Rect& handle = table[table.Selection.Primary()].DialogHandles[random() % 8];
                press = {(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
                // A move without the button comes first, as the pointer would arrive over the
                // handle before the press.
                HandleMouseMove(mouse, table, scale, false, press.first, press.second);
            } else if (kind == 4) {
                ArmKeyPlacement(mouse);
            }
            HandleLeftButtonDown(mouse, table, scale, press.first, press.second);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", gesture " + std::to_string(gesture));
            ASSERT_TRUE(SameFrame(partial.RenderCanvas(table, layout.settings, scale), [&] {
                // Forgetting the last frame makes this render a full one, the reference for the
                // comparison.
                full.ForgetLastFrame();
                return full.RenderCanvas(table, layout.settings, scale);
            }()));
            const int steps = 1 + static_cast<int>(random() % 6);
            for (int step = 0; step < steps; ++step) {
                const std::pair<int32_t, int32_t> to =
                    pointIn(Rect{area.left - 40, area.top - 40, area.right + 40, area.bottom + 40});
                HandleMouseMove(mouse, table, scale, true, to.first, to.second);
                cairo_surface_t* drawn = partial.RenderCanvas(table, layout.settings, scale);
                const Rect changed = partial.ChangedArea();
                // Only a non-empty change narrower than the canvas counts as drawn in part.
                if (!changed.IsEmpty() && changed.Width() < scale.CanvasRect.Width())
                    ++partialFrames;
                full.ForgetLastFrame();
                cairo_surface_t* whole = full.RenderCanvas(table, layout.settings, scale);
                ASSERT_TRUE(SameFrame(drawn, whole))
                    << "step " << step << ", redrawn area " << changed.left << ", " << changed.top
                    << " - " << changed.right << ", " << changed.bottom;
            }
            // The release counts as the drag's last move.
            const std::pair<int32_t, int32_t> release = pointIn(area);
            HandleLeftButtonUp(mouse, table, scale, release.first, release.second);
            ASSERT_TRUE(SameFrame(partial.RenderCanvas(table, layout.settings, scale), [&] {
                full.ForgetLastFrame();
                return full.RenderCanvas(table, layout.settings, scale);
            }()));
        }
        // The comparison is worth something only when most frames were drawn in part.
        EXPECT_GT(partialFrames, 20);
    }
}

// Two client sizes give two different scales.
INSTANTIATE_TEST_SUITE_P(ClientSizes, PartialRedrawTest,
                         ::testing::Values(std::pair<int32_t, int32_t>{1150, 698},
                                           std::pair<int32_t, int32_t>{1437, 871}));

// A picture rewritten on disk while other keys are dragged shows at the next frame, though that
// frame would otherwise redraw only the dragged key.
TEST(PartialRedraw, PictureChangedOnDiskIsRedrawnEverywhere) {
    test::ScaleOneCanvas canvas;
    test::TempFolder folder;
    const std::string picture = folder.File("face.png");
    ASSERT_TRUE(test::WriteQuadrantPng(picture, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF));
    // At scale 1, key 0 covers pixels 632 to 752 across and 272 to 332 down, so (642, 302) lies on
    // its picture. Every quadrant has the same colour, so any point on the picture shows it.
    canvas.AddKey(0, 100, 40, 20, 10).Image = picture;
    canvas.AddKey(1, 10, 10, 10, 10);
    // The first render sets up the last frame; the second, with nothing changed, must still show
    // blue.
    canvas.Render();
    EXPECT_EQ(test::At(canvas.Render(), 32 + 610, 32 + 270), 0x0000FFu);
    ASSERT_TRUE(test::WriteQuadrantPng(picture, 0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00));
    // Only key 1 moves, by 2 mm. The green checked below can therefore come only from reloading
    // the changed file for key 0.
    SetKeyRect(canvas.table[1], canvas.scale, 12, 10, 10, 10);
    EXPECT_EQ(test::At(canvas.Render(), 32 + 610, 32 + 270), 0x00FF00u);
}

}  // namespace
}  // namespace marlo
