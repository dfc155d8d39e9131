/*
 * Tests the legend rules one at a time and then through drawing. The pure functions are checked
 * first: the parse of the nine alignment names, the ampersand mnemonics, the vertical placement of
 * the text rectangle and the count of whole lines that fit. Then LegendDrawing renders labels into
 * a plain-filled key and measures where the ink falls, and TextPainter is called directly to read
 * the placement it reports. Last come the conversion of font records into Pango descriptions and
 * the canvas font that follows the scale.
 */
#include <gtest/gtest.h>

#include "canvas_test_support.h"
#include "render/canvas_font.h"
#include "render/legend_rules.h"
#include "render/text_painter.h"

namespace marlo {
namespace {

// The names match only with exact case and spelling: a lower-case name, the other spelling of
// Centre, a leading space and the empty string are all rejected.
TEST(ParseLabelAlign, AcceptsTheNineNamesExactly) {
    using V = LegendVertical;
    using H = LegendHorizontal;
    const struct {
        const char* name;
        std::optional<LegendAlignment> expected;
    } cases[] = {
        {"TopLeft", LegendAlignment{V::Top, H::Left}},
        {"TopCenter", LegendAlignment{V::Top, H::Center}},
        {"TopRight", LegendAlignment{V::Top, H::Right}},
        {"MiddleLeft", LegendAlignment{V::Middle, H::Left}},
        {"MiddleCenter", LegendAlignment{V::Middle, H::Center}},
        {"MiddleRight", LegendAlignment{V::Middle, H::Right}},
        {"BottomLeft", LegendAlignment{V::Bottom, H::Left}},
        {"BottomCenter", LegendAlignment{V::Bottom, H::Center}},
        {"BottomRight", LegendAlignment{V::Bottom, H::Right}},
        {"middlecenter", std::nullopt},
        {"MiddleCentre", std::nullopt},
        {" TopLeft", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLabelAlign(c.name), c.expected) << c.name;
}

// Ranges are byte offsets into the resolved text. "&&" gives a literal ampersand, a trailing "&"
// is dropped, and an "&" before a line break underlines nothing. In "a&&&b" the first pair becomes
// "&", and the third ampersand underlines b at bytes 2 to 3.
TEST(ResolveMnemonics, AmpersandUnderlinesTheNextCharacter) {
    using Ranges = std::vector<std::pair<size_t, size_t>>;
    const struct {
        const char* label;
        const char* text;
        Ranges underlined;
    } cases[] = {
        {"Plain", "Plain", {}},
        {"&File", "File", {{0, 1}}},
        {"Save && Exit", "Save & Exit", {}},
        {"a&&&b", "a&b", {{2, 3}}},
        {"End&", "End", {}},
        {"&\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", {{0, 2}}},  // a two-byte character whole
        {"Two&\r\nlines", "Two\r\nlines", {}},
        {"&a&b", "ab", {{0, 1}, {1, 2}}},
    };
    for (const auto& c : cases) {
        const MnemonicText m = ResolveMnemonics(c.label);
        EXPECT_EQ(m.text, c.text) << c.label;
        EXPECT_EQ(m.underlined, c.underlined) << c.label;
    }
}

TEST(LegendTextRect, MiddleAndBottomMoveTheTopOnlyWhenTheTextIsShorter) {
    // Worked cases in this 60-pixel key: Middle with a 20-pixel text gives a top of 100 + (60 -
    // 20) / 2 = 120; with 21 pixels, 39 / 2 truncates to 19, giving 119; Bottom with 20 gives 100
    // + 60 - 20 = 140. A text of 60 or more keeps the top at 100. The bottom stays at 160 in every
    // case.
    const Rect key{10, 100, 70, 160};  // 60 high
    const struct {
        LegendVertical vertical;
        int32_t textHeight;
        int32_t top;
    } cases[] = {
        {LegendVertical::Top, 20, 100},    {LegendVertical::Middle, 20, 120},
        {LegendVertical::Bottom, 20, 140}, {LegendVertical::Middle, 21, 119},  // truncated half
        {LegendVertical::Middle, 60, 100}, {LegendVertical::Bottom, 60, 100},
        {LegendVertical::Middle, 90, 100}, {LegendVertical::Bottom, 90, 100},
    };
    for (const auto& c : cases) {
        const Rect r = LegendTextRect(key, c.vertical, c.textHeight);
        EXPECT_EQ(r, (Rect{10, c.top, 70, 160})) << c.textHeight;
    }
}

TEST(WholeLinesThatFit, APartlyVisibleLastLineIsDropped) {
    // With lines ending at 20, 40 and 60, a height of 59 cuts the third line, so only two whole
    // lines fit. Below 20 none fit, and an empty list gives zero.
    EXPECT_EQ(WholeLinesThatFit({20, 40, 60}, 60), 3);
    EXPECT_EQ(WholeLinesThatFit({20, 40, 60}, 59), 2);
    EXPECT_EQ(WholeLinesThatFit({20, 40, 60}, 19), 0);
    EXPECT_EQ(WholeLinesThatFit({}, 100), 0);
}

// Legends drawn into a key of plain fill, measured by where their ink lands.
class LegendDrawing : public ::testing::Test, public test::ScaleOneCanvas {
protected:
    // A grey face sets the black text apart, so InkBox finds only the legend inside the key.
    static constexpr Colour kFill = 0xE0E0E0;

    LegendDrawing() { settings.ShowGrid = 0; }

    // A 20 x 10 mm key: on the surface (92, 62) to (212, 122).
    KeyInfo& LegendKey(const std::string& label, const std::string& align) {
        // Every call fills slot 0, so each new legend replaces the one drawn before it.
        KeyInfo& key = AddKey(0, 10, 5, 20, 10);
        key.FillColor = kFill;
        key.BorderThickness = 0;
        key.FontColor = 0x000000;
        key.Label = label;
        key.LabelAlign = align;
        key.Font.lfHeight = -14;
        return key;
    }

    static constexpr Rect kKey{92, 62, 212, 122};
};

TEST_F(LegendDrawing, AlignmentPlacesTheTextInTheKey) {
    const struct {
        const char* align;
        LegendVertical vertical;
        LegendHorizontal horizontal;
    } cases[] = {
        {"TopLeft", LegendVertical::Top, LegendHorizontal::Left},
        {"TopRight", LegendVertical::Top, LegendHorizontal::Right},
        {"MiddleCenter", LegendVertical::Middle, LegendHorizontal::Center},
        {"BottomLeft", LegendVertical::Bottom, LegendHorizontal::Left},
        {"BottomRight", LegendVertical::Bottom, LegendHorizontal::Right},
    };
    // Gaps are measured in pixels from the ink to the key's sides. The opposite side must stay
    // more than 30 pixels away in a 60-pixel key, which puts the text in the near half.
    for (const auto& c : cases) {
        LegendKey("Enter", c.align);
        const Rect ink = test::InkBox(Render(), kKey, kFill);
        ASSERT_FALSE(ink.IsEmpty()) << c.align;
        const int32_t leftGap = ink.left - kKey.left;
        const int32_t rightGap = kKey.right - ink.right;
        const int32_t topGap = ink.top - kKey.top;
        const int32_t bottomGap = kKey.bottom - ink.bottom;
        switch (c.horizontal) {
            case LegendHorizontal::Left:
                EXPECT_LE(leftGap, 3) << c.align;
                break;
            case LegendHorizontal::Right:
                EXPECT_LE(rightGap, 3) << c.align;
                break;
            case LegendHorizontal::Center:
                EXPECT_NEAR(leftGap, rightGap, 3) << c.align;
                break;
        }
        switch (c.vertical) {
            case LegendVertical::Top:
                EXPECT_LE(topGap, 6) << c.align;
                EXPECT_GT(bottomGap, 30) << c.align;
                break;
            case LegendVertical::Middle:
                EXPECT_NEAR(topGap, bottomGap, 6) << c.align;
                break;
            case LegendVertical::Bottom:
                EXPECT_LE(bottomGap, 6) << c.align;
                EXPECT_GT(topGap, 30) << c.align;
                break;
        }
    }
}

TEST_F(LegendDrawing, MiddleRuleUsesTheMeasuredHeight) {
    const KeyInfo& key = LegendKey("Enter", "MiddleCenter");
    cairo_surface_t* s = Render();
    TextPainter text;
    // DrawLegend draws again onto the rendered surface so that the placement it used can be read
    // back.
    const DrawTarget target{s, cairo_create(s), 1150, 478};
    const LegendPlacement placement = text.DrawLegend(target, key, kKey);
    cairo_destroy(target.cr);
    ASSERT_TRUE(placement.drawn);
    EXPECT_EQ(placement.linesDrawn, 1);
    // The Middle rule centres the measured text height in the 60-pixel key: top = 62 + (60 -
    // textHeight) / 2, while the rectangle still ends at the key's bottom.
    EXPECT_EQ(placement.textRect.top, kKey.top + (60 - placement.textHeight) / 2);
    EXPECT_EQ(placement.textRect.bottom, kKey.bottom);
    const Rect ink = test::InkBox(s, kKey, kFill);
    EXPECT_GE(ink.top, placement.textRect.top);
    EXPECT_LE(ink.bottom, placement.textRect.top + placement.textHeight);
}

TEST_F(LegendDrawing, UnknownAlignmentDrawsNoLegend) {
    // The lower-case name fails ParseLabelAlign, so no legend is drawn and the key holds no ink.
    LegendKey("Enter", "middlecenter");
    EXPECT_EQ(test::InkBox(Render(), kKey, kFill), Rect{});
}

TEST_F(LegendDrawing, WrapsAtTheKeyWidthAndAtLineBreaks) {
    LegendKey("one\r\ntwo", "TopLeft");
    const Rect twoLines = test::InkBox(Render(), kKey, kFill);
    LegendKey("one", "TopLeft");
    const Rect oneLine = test::InkBox(Render(), kKey, kFill);
    // A "\r\n" starts a second line, so the ink reaches more than 10 pixels lower than with a
    // single line.
    EXPECT_GT(twoLines.bottom - oneLine.bottom, 10);

    // Far wider than the key: wrapped onto several lines, never past the key's sides.
    // A white face on the white background leaves only the text as ink.
    LegendKey("alpha beta gamma delta epsilon zeta", "TopCenter").FillColor = 0xFFFFFF;
    // The search box is far larger than the key, so any text spilling past the key's sides would
    // be caught.
    const Rect wrapped = test::InkBox(Render(), Rect{33, 33, 400, 200}, 0xFFFFFF);
    EXPECT_GE(wrapped.left, kKey.left);
    EXPECT_LE(wrapped.right, kKey.right);
    EXPECT_GT(wrapped.Height(), 2 * oneLine.Height());
}

TEST_F(LegendDrawing, LabelTallerThanItsKeyStartsAtTheTopAndDropsPartialLines) {
    for (const char* align : {"MiddleCenter", "BottomRight", "TopLeft"}) {
        // Eight lines at a 14-pixel character height are taller than the 60-pixel key, whatever
        // the alignment.
        KeyInfo& key = LegendKey("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8", align);
        cairo_surface_t* s = Render();
        TextPainter text;
        const DrawTarget target{s, cairo_create(s), 1150, 478};
        const LegendPlacement placement = text.DrawLegend(target, key, kKey);
        cairo_destroy(target.cr);
        EXPECT_EQ(placement.textRect.top, kKey.top) << align;
        EXPECT_GT(placement.textHeight, 60) << align;
        EXPECT_GE(placement.linesDrawn, 1) << align;
        EXPECT_LT(placement.linesDrawn, 8) << align;
        // Only whole lines: the ink stops above the key's bottom by at least the line's descent.
        const Rect ink = test::InkBox(s, kKey, kFill);
        EXPECT_GE(ink.top, kKey.top) << align;
        EXPECT_LE(ink.bottom, kKey.bottom) << align;
        // textHeight divided by 8 is the height of one line, so the ink must end within the lines
        // drawn, with one pixel to spare.
        EXPECT_LE(ink.bottom, kKey.top + placement.linesDrawn * placement.textHeight / 8 + 1)
            << align;
    }
}

TEST(TextPainterFonts, HeightSignSelectsCharacterOrCellHeight) {
    TextPainter text;
    LogFont font;
    // A negative height is the character height in pixels, given as an absolute Pango size.
    font.lfHeight = -20;
    EXPECT_EQ(pango_font_description_get_size(text.FontFor(font)), 20 * PANGO_SCALE);
    EXPECT_TRUE(pango_font_description_get_size_is_absolute(text.FontFor(font)));
    // A cell height is the whole line: the character height is smaller.
    font.lfHeight = 20;
    EXPECT_LT(pango_font_description_get_size(text.FontFor(font)), 20 * PANGO_SCALE);
    EXPECT_GT(pango_font_description_get_size(text.FontFor(font)), 12 * PANGO_SCALE);
    // Hostile heights stay in a drawable range.
    font.lfHeight = INT32_MIN;
    EXPECT_LE(pango_font_description_get_size(text.FontFor(font)), 2000 * PANGO_SCALE);
    font.lfHeight = 0;
    EXPECT_GT(pango_font_description_get_size(text.FontFor(font)), 0);
}

TEST(TextPainterFonts, RecordFieldsCarryOver) {
    TextPainter text;
    LogFont font;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfFaceName = "Courier New";
    // The expected family below is the face name followed by a monospace fallback, which the test
    // ties to this pitch-and-family value.
    font.lfPitchAndFamily = 0x31;
    const PangoFontDescription* d = text.FontFor(font);
    EXPECT_EQ(pango_font_description_get_weight(d), PANGO_WEIGHT_BOLD);
    EXPECT_EQ(pango_font_description_get_style(d), PANGO_STYLE_ITALIC);
    EXPECT_STREQ(pango_font_description_get_family(d), "Courier New,monospace");
    // A weight of 0 means the default and gives normal, not a thin weight.
    font.lfWeight = 0;  // the default weight
    EXPECT_EQ(pango_font_description_get_weight(text.FontFor(font)), PANGO_WEIGHT_NORMAL);
}

TEST(CanvasFont, FollowsTheVerticalScale) {
    // At a client size of 1150 x 698 the canvas font is 16 high. Doubling both sides gives 32, so
    // the height follows the vertical scale.
    const LogFont at1 = MakeCanvasFont(ComputeScale(1150, 698));
    EXPECT_EQ(at1.lfHeight, 16);
    EXPECT_EQ(at1.lfFaceName, "Tahoma");
    EXPECT_EQ(at1.lfWeight, 0);
    EXPECT_EQ(at1.lfCharSet, 1);
    EXPECT_EQ(at1.lfPitchAndFamily, 0x20);
    EXPECT_EQ(MakeCanvasFont(ComputeScale(2300, 1396)).lfHeight, 32);
}

}  // namespace
}  // namespace marlo
