#pragma once

#include <pango/pangocairo.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/key_info.h"
#include "model/log_font.h"
#include "raster/gdi_primitives.h"
#include "render/legend_rules.h"

namespace marlo {

// Where a legend went: the text rectangle after the vertical rule, the height measured for that
// rule and how many lines were drawn whole. Empty (drawn false) when no legend is drawn.
struct LegendPlacement {
    bool drawn = false;
    Rect textRect;
    int32_t textHeight = 0;
    int32_t firstLineHeight = 0;  // what must fit for anything to be drawn
    int linesDrawn = 0;
    // The laid-out text and the part of it that shows: from the text rectangle's top-left,
    // clipWidth (the key's width) by clipHeight (down to the last whole line). The layout belongs
    // to the painter and lives until its EndFrame.
    PangoLayout* layout = nullptr;
    int64_t clipWidth = 0;
    int32_t clipHeight = 0;
};

// Text with Pango for the canvas: legends in their keys and ruler labels. Keeps one Pango context
// with the fonts and laid-out texts of recent frames, so repeated frames do not lay text out again.
//
//   TextPainter text;
//   text.DrawLegend(target, key, keyRectOnSurface);
//   text.DrawTextAt(target, 15, 446, "(cm)", MakeCanvasFont(scale), 0x808080);
class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Layouts are kept from one frame to the next; a frame forgets those it did not use.
    void BeginFrame();
    void EndFrame();

    // Follows the key's LabelAlign, Label, Font and FontColor: word wrap at the key's width and at
    // line breaks, clipping to the key, no partly visible last line, mnemonic underlines.
    LegendPlacement DrawLegend(const DrawTarget& target, const KeyInfo& key, const Rect& keyRect);

    // The same rules without drawing: the legend laid out with the fonts and metrics of target,
    // whose pixels keyRect is given in. ShowLegend then draws it on any context whose user space
    // has those pixels as units (a PDF page scaled to them, for one), so every drawing of a legend
    // breaks and clips its lines as the canvas does.
    LegendPlacement PlaceLegend(const DrawTarget& target, const KeyInfo& key, const Rect& keyRect);
    static void ShowLegend(cairo_t* cr, const LegendPlacement& placement, Colour colour);

    // Text with the top-left of its cell at (x, y), no wrapping.
    void DrawTextAt(const DrawTarget& target, int32_t x, int32_t y, const std::string& text,
                    const LogFont& font, Colour colour);

    // The Pango font for a LogFont: a negative lfHeight is the character (em) height in pixels,
    // a positive one the cell height (ascent + descent), 0 a default; weight, italic and face
    // carried over, the family byte giving a fallback generic family. Owned by the painter.
    const PangoFontDescription* FontFor(const LogFont& font);

private:
    struct MeasuredLayout {
        PangoLayout* layout = nullptr;
        int32_t textHeight = 0;
        std::vector<int32_t> lineBottoms;  // from the layout's top, whole pixels
        uint64_t lastUsedFrame = 0;
    };

    void UseTarget(const DrawTarget& target);
    void ForgetLayouts();
    // wrapWidth 0: no wrapping.
    const MeasuredLayout& LayoutFor(const LogFont& font, const std::string& text, bool mnemonics,
                                    int32_t wrapWidth, LegendHorizontal horizontal);
    // Cell height over character height of the described font.
    double CellToEmRatio(PangoFontDescription* description);
    PangoLayout* NewLayout(const LogFont& font, const std::string& text,
                           const std::vector<std::pair<size_t, size_t>>& underlined);

    PangoContext* context_ = nullptr;
    std::vector<std::pair<LogFont, PangoFontDescription*>> fonts_;
    std::unordered_map<std::string, MeasuredLayout> layouts_;
    uint64_t frame_ = 0;
    guint contextSerial_ = 0;
    const cairo_t* lastTarget_ = nullptr;  // the context was last matched to this one
};

}  // namespace marlo
