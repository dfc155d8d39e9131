/*
 * Runs the checks behind CheckLegends, CheckPictures and PicturesFoundBesideLayout over each slot
 * of a key table, skipping keys whose area is empty. Each finding is collected as a LayoutProblem
 * tagged with its slot, or -1 for the background picture. Legend fit is measured by drawing with
 * TextPainter into a one-pixel cairo surface, which CheckLegends creates and destroys and draws
 * into between BeginFrame and EndFrame. Pictures are decoded by PictureProblem through
 * LocatePicture and LoadPicture, and a surface that loads is freed at once.
 */
#include "cli/legend_check.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "model/user_text.h"
#include "pictures/picture_failure.h"
#include "pictures/picture_file.h"
#include "pictures/picture_location.h"
#include "raster/gdi_primitives.h"
#include "render/font_coverage.h"
#include "render/legend_rules.h"
#include "render/text_painter.h"

namespace marlo {
namespace {

std::string KeyName(const KeyInfo& key) {
    // Uses the key's Index, so "Key3" here is the key whose Index is 3, whatever slot it sits in.
    return "Key" + std::to_string(key.Index);
}

// A "&" that is not half of "&&": it underlines what follows instead of showing.
bool HasSingleAmpersand(const std::string& label) {
    // "R&&D" skips the pair and returns false; "R&D" returns true, and so does "&&&" (a pair, then
    // a lone one at the end).
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] != '&')
            continue;
        if (i + 1 < label.size() && label[i + 1] == '&') {
            ++i;
            continue;
        }
        return true;
    }
    return false;
}

std::string ScaleText(const Scale& scale) {
    char text[32];
    // Only ScaleY is shown, with one decimal: 1.5 prints as "1.5" and 2 as "2.0".
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(scale.ScaleY));
    return text;
}

// Why a picture the canvas cannot load does not load, in the user's language: it is decoded as the
// canvas decodes it.
std::optional<std::string> PictureProblem(const std::string& stored, const std::string& folder) {
    // An empty path means there is no picture, so nothing is checked.
    if (stored.empty())
        return std::nullopt;
    const PictureLoad load = LoadPicture(LocatePicture(stored, folder).path);
    // The surface only shows that the picture loads; it is destroyed at once and never kept.
    if (load.surface != nullptr) {
        cairo_surface_destroy(load.surface);
        return std::nullopt;
    }
    return TranslatePictureFailure(load.failure);
}

}  // namespace

std::vector<LayoutProblem> CheckLegends(const KeyTable& table, const Scale& scale) {
    std::vector<LayoutProblem> problems;
    // The painter only measures here: a one-pixel target is enough for the layout it draws into.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    const DrawTarget target{surface, cr, 1, 1};
    TextPainter painter;
    painter.BeginFrame();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyInfo& key = table[slot];
        if (key.AreaRect.IsEmpty())
            continue;
        // A bad align ends this key's checks with that single problem: the canvas draws no text
        // then, so a fit check would judge text that is never drawn.
        if (auto warning = LabelAlignWarning(KeyName(key), key.LabelAlign)) {
            problems.push_back({slot, *warning});
            continue;
        }
        if (key.Label.empty())
            continue;
        // Width and height are taken in 64 bits so that right - left cannot overflow, e.g.
        // 2000000000 - (-2000000000). They are then clamped to INT32_MAX for the Rect.
        const int64_t width = static_cast<int64_t>(key.AreaRect.right) - key.AreaRect.left;
        const int64_t height = static_cast<int64_t>(key.AreaRect.bottom) - key.AreaRect.top;
        // The key is measured at the origin, since only its size matters for the fit.
        const Rect keyRect{0, 0, static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX)),
                           static_cast<int32_t>(std::min<int64_t>(height, INT32_MAX))};
        const LegendPlacement placement = painter.DrawLegend(target, key, keyRect);
        // No line drawn means even the first line is taller than the key. The message compares
        // that line's height with keyRect.bottom, the key's inside height.
        if (placement.linesDrawn == 0) {
            problems.push_back(
                {slot,
                 Tr("%1 legend does not fit: font %2 px high, key %3 px inside at scale %4",
                    KeyName(key), placement.firstLineHeight, keyRect.bottom, ScaleText(scale))});
        }
        // This check and the font check run even when the legend does not fit, so one key can give
        // several problems.
        if (HasSingleAmpersand(key.Label)) {
            problems.push_back({slot, Tr("%1 label \"%2\" has a single \"&\", which underlines "
                                         "the next character instead of showing; write \"&&\" "
                                         "for an ampersand",
                                         KeyName(key), key.Label)});
        }
        if (auto warning = LabelFontWarning(KeyName(key), key.Label))
            problems.push_back({slot, *warning});
    }
    // EndFrame comes before the context and surface are destroyed, because the painter's calls
    // drew into them.
    painter.EndFrame();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return problems;
}

std::vector<LayoutProblem> CheckPictures(const KeyTable& table, const KeyboardSettings& settings,
                                         const std::string& layoutFolder) {
    std::vector<LayoutProblem> problems;
    // Background problems carry slot -1, since no key holds them.
    if (const auto why = PictureProblem(settings.BackgroundImage, layoutFolder))
        problems.push_back({-1, Tr("background picture \"%1\" cannot be read: %2",
                                   settings.BackgroundImage, *why)});
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyInfo& key = table[slot];
        if (key.AreaRect.IsEmpty())
            continue;
        if (const auto why = PictureProblem(key.Image, layoutFolder))
            problems.push_back(
                {slot, Tr("%1 picture \"%2\" cannot be read: %3", KeyName(key), key.Image, *why)});
    }
    return problems;
}

std::vector<LayoutProblem> PicturesFoundBesideLayout(const KeyTable& table,
                                                     const KeyboardSettings& settings,
                                                     const std::string& layoutFolder) {
    std::vector<LayoutProblem> found;
    // Whether a path counts as found beside the layout comes only from LocatePicture's
    // besideLayout flag. The line shows both the stored path and the place it was found.
    const PictureLocation background = LocatePicture(settings.BackgroundImage, layoutFolder);
    if (background.besideLayout)
        found.push_back({-1, Tr("background picture \"%1\" found at \"%2\"",
                                settings.BackgroundImage, background.path)});
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyInfo& key = table[slot];
        if (key.AreaRect.IsEmpty())
            continue;
        const PictureLocation location = LocatePicture(key.Image, layoutFolder);
        if (location.besideLayout)
            found.push_back({slot, Tr("%1 picture \"%2\" found at \"%3\"", KeyName(key), key.Image,
                                      location.path)});
    }
    return found;
}

}  // namespace marlo
