/*
 * Draws key legends and short labels through one Pango context, caching font descriptions per
 * LogFont and measured layouts per font, text, wrap width and alignment. PlaceLegend parses the
 * alignment, gets a layout through LayoutFor and NewLayout, then applies the legend rules to find
 * the text rectangle and the whole lines that fit; ShowLegend clips to those lines and paints.
 * Layouts carry the frame count that BeginFrame raises, and EndFrame frees those not used in the
 * current frame.
 */
#include "render/text_painter.h"

#include <hb-ot.h>

#include <algorithm>
#include <cmath>

#include "render/installed_fonts.h"
#include "render/legend_pixels.h"
#include "render/legend_rules.h"

namespace marlo {
namespace {

// Bounds that keep Pango's fixed-point sizes in range whatever a layout file holds.
constexpr int kMinFontPixels = 1;
constexpr int kMaxFontPixels = 2000;
// 1 << 20 is 1048576 pixels; times PANGO_SCALE (1024) it is 2^30, which still fits the int that
// pango_layout_set_width takes.
constexpr int32_t kMaxLayoutWidth = 1 << 20;
// Neither cache is trimmed entry by entry: reaching either bound empties the whole cache, and the
// next call rebuilds what it needs.
constexpr int kMaxCachedFonts = 64;
constexpr size_t kMaxCachedLayouts = 1024;

const char* GenericFamily(uint8_t pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
        case 0x10:
            return "serif";
        case 0x30:
            return "monospace";
        case 0x40:
            return "cursive";
        case 0x50:
            return "fantasy";
        default:
            return "sans-serif";
    }
}

// Pango weights use the same 100 to 1000 numeric scale, so a set weight passes through clamped:
// 700 stays 700, 50 becomes 100; 0 or less means normal.
PangoWeight WeightOf(int32_t lfWeight) {
    if (lfWeight <= 0)
        return PANGO_WEIGHT_NORMAL;
    return static_cast<PangoWeight>(std::clamp(lfWeight, 100, 1000));
}

void SetSourceColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

}  // namespace

TextPainter::TextPainter() {
    RegisterBundledFonts();
    context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey antialiasing is set on the context, so every layout made from it measures and draws
    // with the same setting.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
}

TextPainter::~TextPainter() {
    ForgetLayouts();
    for (auto& [font, description] : fonts_)
        pango_font_description_free(description);
    g_object_unref(context_);
}

const PangoFontDescription* TextPainter::FontFor(const LogFont& font) {
    for (const auto& [known, description] : fonts_) {
        if (known == font)
            return description;
    }
    // At 64 entries every cached description is freed and the list starts again from this font.
    if (fonts_.size() >= kMaxCachedFonts) {
        for (auto& [known, description] : fonts_)
            pango_font_description_free(description);
        fonts_.clear();
    }
    PangoFontDescription* description = pango_font_description_new();
    // An empty face name leaves only the generic family; otherwise the generic family follows the
    // face after a comma, as Pango's fallback when the face is not installed.
    const std::string family = font.lfFaceName.empty()
                                   ? std::string(GenericFamily(font.lfPitchAndFamily))
                                   : font.lfFaceName + "," + GenericFamily(font.lfPitchAndFamily);
    pango_font_description_set_family(description, family.c_str());
    pango_font_description_set_weight(description, WeightOf(font.lfWeight));
    pango_font_description_set_style(description,
                                     font.lfItalic != 0 ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    const int64_t height = font.lfHeight;
    double emPixels = 0.0;
    // A negative height is the em size itself: -12 gives 12 pixels. A positive height, or 16 for
    // 0, is a cell height divided by the cell-to-em ratio: cell 16 at ratio 1.2 gives about 13.3.
    if (height < 0) {
        emPixels = static_cast<double>(-height);
    } else {
        // A cell height: find the em size whose ascent + descent gives it.
        const int64_t cell = height == 0 ? kDefaultLegendCellHeight : height;
        emPixels = static_cast<double>(cell) / CellToEmRatio(description);
    }
    emPixels = std::clamp(emPixels, static_cast<double>(kMinFontPixels),
                          static_cast<double>(kMaxFontPixels));
    pango_font_description_set_absolute_size(description, emPixels * PANGO_SCALE);
    fonts_.emplace_back(font, description);
    return description;
}

double TextPainter::CellToEmRatio(PangoFontDescription* description) {
    // The cell is the font's Windows ascent plus descent, which legend fonts were measured with;
    // fonts without those values fall back to Pango's ascent and descent.
    constexpr int kProbePixels = 100;
    pango_font_description_set_absolute_size(description, kProbePixels * PANGO_SCALE);
    double ratio = 0.0;
    if (PangoFont* font = pango_context_load_font(context_, description)) {
        hb_font_t* hb = pango_font_get_hb_font(font);
        hb_position_t ascent = 0;
        hb_position_t descent = 0;
        int xScale = 0;
        int yScale = 0;
        if (hb != nullptr) {
            hb_font_get_scale(hb, &xScale, &yScale);
            // Both metrics and the y scale are in the same scaled units, so the ratio does not
            // depend on size: 1100 + 300 over a scale of 1000 gives 1.4. A missing metric or a
            // zero scale leaves the ratio at 0.
            if (yScale != 0 &&
                hb_ot_metrics_get_position(hb, HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_ASCENT,
                                           &ascent) &&
                hb_ot_metrics_get_position(hb, HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_DESCENT,
                                           &descent))
                ratio = (std::abs(static_cast<double>(ascent)) +
                         std::abs(static_cast<double>(descent))) /
                        std::abs(static_cast<double>(yScale));
        }
        g_object_unref(font);
    }
    // Pango's metrics are in Pango units for the 100-pixel probe, hence the division by 100 ×
    // PANGO_SCALE.
    if (ratio <= 0.0) {
        PangoFontMetrics* metrics = pango_context_get_metrics(context_, description, nullptr);
        ratio = static_cast<double>(pango_font_metrics_get_ascent(metrics) +
                                    pango_font_metrics_get_descent(metrics)) /
                (kProbePixels * PANGO_SCALE);
        pango_font_metrics_unref(metrics);
    }
    // A ratio of 0.1 or less would make the em ten times the cell or more, so 1.0 (em equals cell)
    // is used instead.
    return ratio > 0.1 ? ratio : 1.0;
}

PangoLayout* TextPainter::NewLayout(const LogFont& font, const std::string& text,
                                    const std::vector<std::pair<size_t, size_t>>& underlined) {
    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_font_description(layout, FontFor(font));
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    // Left stays the left edge in every script: a paragraph that resolves to right-to-left (Hebrew,
    // Arabic) would otherwise swap left and right alignment. The context's weak left-to-right
    // base still lets such text run and shape right to left within its line.
    pango_layout_set_auto_dir(layout, FALSE);
    PangoAttrList* attributes = pango_attr_list_new();
    // A word broken across lines is broken as it stands, without an added hyphen.
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    // Underline and strike-out from the font cover the whole text, since a new attribute spans all
    // indices until narrowed.
    if (font.lfUnderline != 0)
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.lfStrikeOut != 0)
        pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    // Mnemonic ranges are byte offsets into the resolved text, which is what Pango's attribute
    // indices count.
    for (const auto& [begin, end] : underlined) {
        PangoAttribute* attribute = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        attribute->start_index = static_cast<guint>(begin);
        attribute->end_index = static_cast<guint>(end);
        pango_attr_list_insert(attributes, attribute);
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    return layout;
}

void TextPainter::BeginFrame() {
    ++frame_;
}

void TextPainter::EndFrame() {
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        // Anything built or found during this frame carries frame_ and stays; the rest are
        // unreferenced and erased, erase returning the next iterator.
        if (it->second.lastUsedFrame != frame_) {
            g_object_unref(it->second.layout);
            it = layouts_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextPainter::ForgetLayouts() {
    for (auto& [key, entry] : layouts_)
        g_object_unref(entry.layout);
    layouts_.clear();
}

void TextPainter::UseTarget(const DrawTarget& target) {
    // Matching is by cairo_t pointer alone; the same pointer returns at once without touching the
    // Pango context.
    if (target.cr == lastTarget_)
        return;
    lastTarget_ = target.cr;
    // Copies the target's font options and transformation into the Pango context; the context's
    // serial changes when that alters anything, which is how stale layouts are caught below.
    pango_cairo_update_context(target.cr, context_);
    // Layouts made for other font settings would measure wrongly.
    const guint serial = pango_context_get_serial(context_);
    if (serial != contextSerial_) {
        ForgetLayouts();
        contextSerial_ = serial;
    }
}

const TextPainter::MeasuredLayout& TextPainter::LayoutFor(const LogFont& font,
                                                          const std::string& text, bool mnemonics,
                                                          int32_t wrapWidth,
                                                          LegendHorizontal horizontal) {
    // The key holds every field that changes the layout: int fields as decimals with commas, each
    // byte field as two letters ('A' plus low then high nibble, so 0x12 becomes "CB"), the face
    // name, a NUL so face and text cannot run together, then the text.
    std::string key;
    key.reserve(text.size() + font.lfFaceName.size() + 64);
    for (int32_t v :
         {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight,
          wrapWidth, static_cast<int32_t>(horizontal), static_cast<int32_t>(mnemonics)}) {
        key += std::to_string(v);
        key += ',';
    }
    for (uint8_t v :
         {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
          font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        key += static_cast<char>('A' + (v & 0x0F)), key += static_cast<char>('A' + (v >> 4));
    key += font.lfFaceName;
    key += '\0';
    key += text;

    auto found = layouts_.find(key);
    if (found != layouts_.end()) {
        found->second.lastUsedFrame = frame_;
        return found->second;
    }
    if (layouts_.size() >= kMaxCachedLayouts)
        ForgetLayouts();

    MeasuredLayout measured;
    // Mnemonics are resolved before layout, so the '&' marks never reach Pango and the marked
    // characters get underline attributes instead.
    if (mnemonics) {
        const MnemonicText label = ResolveMnemonics(text);
        measured.layout = NewLayout(font, label.text, label.underlined);
    } else {
        measured.layout = NewLayout(font, text, {});
    }
    PangoLayout* layout = measured.layout;
    // The width is capped at kMaxLayoutWidth and turned into Pango units; WORD_CHAR breaks between
    // words and falls back to breaking inside a word wider than the line.
    if (wrapWidth > 0) {
        pango_layout_set_width(layout, std::min(wrapWidth, kMaxLayoutWidth) * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    switch (horizontal) {
        case LegendHorizontal::Left:
            pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
            break;
        case LegendHorizontal::Center:
            pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
            break;
        case LegendHorizontal::Right:
            pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
            break;
    }
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    measured.textHeight = logical.height;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    // A do-while because a Pango layout always has at least one line, even for empty text; each
    // bottom is rounded up to whole pixels, so a line counts as fitting only when all of it fits.
    do {
        PangoRectangle line{};
        pango_layout_iter_get_line_extents(iter, nullptr, &line);
        measured.lineBottoms.push_back(PANGO_PIXELS_CEIL(line.y + line.height));
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    measured.lastUsedFrame = frame_;
    // Map values are node-based, so the returned reference survives later insertions that rehash,
    // until its entry is erased.
    return layouts_.emplace(std::move(key), std::move(measured)).first->second;
}

LegendPlacement TextPainter::PlaceLegend(const DrawTarget& target, const KeyInfo& key,
                                         const Rect& keyRect) {
    LegendPlacement placement;
    const std::optional<LegendAlignment> alignment = ParseLabelAlign(key.LabelAlign);
    // An alignment outside the nine names or an empty key leaves the placement empty, with drawn
    // false.
    if (!alignment || keyRect.IsEmpty())
        return placement;
    // Nothing of a key beside the surface can show.
    if (keyRect.right <= 0 || keyRect.bottom <= 0 || keyRect.left >= target.width ||
        keyRect.top >= target.height)
        return placement;

    UseTarget(target);
    // Width in 64 bits since right minus left may exceed int32; it is capped for the wrap and kept
    // whole for the clip.
    const int64_t width = static_cast<int64_t>(keyRect.right) - keyRect.left;
    const MeasuredLayout& measured = LayoutFor(
        key.Font, key.Label, true, static_cast<int32_t>(std::min<int64_t>(width, kMaxLayoutWidth)),
        alignment->horizontal);
    placement.textHeight = measured.textHeight;
    placement.firstLineHeight = measured.lineBottoms.empty() ? 0 : measured.lineBottoms.front();
    placement.textRect = LegendTextRect(keyRect, alignment->vertical, measured.textHeight);
    const Rect& r = placement.textRect;

    const int64_t available = static_cast<int64_t>(r.bottom) - r.top;
    // Example: a key from 0 to 40 with lines ending at 18, 36 and 54: LegendTextRect keeps the top
    // at 0 since 54 exceeds 40, two lines fit and the clip height becomes 36.
    placement.linesDrawn = WholeLinesThatFit(
        measured.lineBottoms, static_cast<int32_t>(std::min<int64_t>(available, INT32_MAX)));
    if (placement.linesDrawn > 0) {
        placement.layout = measured.layout;
        placement.clipWidth = width;
        placement.clipHeight = measured.lineBottoms[static_cast<size_t>(placement.linesDrawn - 1)];
        placement.drawn = true;
    }
    return placement;
}

void TextPainter::ShowLegend(cairo_t* cr, const LegendPlacement& placement, Colour colour) {
    if (!placement.drawn || placement.layout == nullptr)
        return;
    const Rect& r = placement.textRect;
    // Save and restore keep the clip and source colour from reaching the caller's later drawing.
    cairo_save(cr);
    cairo_rectangle(cr, r.left, r.top, static_cast<double>(placement.clipWidth),
                    placement.clipHeight);
    cairo_clip(cr);
    SetSourceColour(cr, colour);
    cairo_move_to(cr, r.left, r.top);
    pango_cairo_show_layout(cr, placement.layout);
    cairo_restore(cr);
}

LegendPlacement TextPainter::DrawLegend(const DrawTarget& target, const KeyInfo& key,
                                        const Rect& keyRect) {
    const LegendPlacement placement = PlaceLegend(target, key, keyRect);
    ShowLegend(target.cr, placement, key.FontColor);
    return placement;
}

void TextPainter::DrawTextAt(const DrawTarget& target, int32_t x, int32_t y,
                             const std::string& text, const LogFont& font, Colour colour) {
    UseTarget(target);
    // No mnemonics, so an ampersand prints as it stands; width 0 leaves wrapping off.
    const MeasuredLayout& measured = LayoutFor(font, text, false, 0, LegendHorizontal::Left);
    cairo_t* cr = target.cr;
    cairo_save(cr);
    SetSourceColour(cr, colour);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, measured.layout);
    cairo_restore(cr);
}

}  // namespace marlo
