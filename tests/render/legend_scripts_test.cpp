#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_test_support.h"
#include "render/font_coverage.h"

namespace marlo {
namespace {

// Legends in the scripts tills are labelled in, on a machine with fonts for them (scripts/bootstrap
// installs fonts-freefont-ttf and fonts-wqy-microhei besides DejaVu).
struct ScriptLabel {
    const char* script;
    const char* label;
};
const ScriptLabel kScripts[] = {
    {"Arabic", "\xD8\xB4\xD8\xA7\xD9\x8A"},                        // شاي
    {"Hebrew", "\xD7\xA7\xD7\xA4\xD7\x94"},                        // קפה
    {"Thai", "\xE0\xB8\x81\xE0\xB8\xB2\xE0\xB9\x81\xE0\xB8\x9F"},  // กาแฟ
    {"Devanagari", "\xE0\xA4\x9A\xE0\xA4\xBE\xE0\xA4\xAF"},        // चाय
    {"Chinese", "\xE5\x92\x96\xE5\x95\xA1"},                       // 咖啡
    {"Japanese", "\xE3\x81\x8A\xE8\x8C\xB6"},                      // お茶
    {"Korean", "\xEC\xBB\xA4\xED\x94\xBC"},                        // 커피
    {"emoji", "\xE2\x98\x95"},                                     // hot beverage
};

class LegendScripts : public ::testing::Test, public test::ScaleOneCanvas {
protected:
    static constexpr Colour kFill = 0xFFFFFF;
    // A 30 x 10 mm key: on the surface (92, 62) to (272, 122), far wider than any label here.
    static constexpr Rect kKey{92, 62, 272, 122};

    LegendScripts() { settings.ShowGrid = 0; }

    void SetUp() override {
        std::string missing;
        for (const ScriptLabel& s : kScripts) {
            if (!CharactersNoFontDraws(s.label, 1).Empty())
                missing += std::string(" ") + s.script;
        }
        if (!missing.empty())
            GTEST_SKIP() << "no installed font draws" << missing
                         << " (scripts/bootstrap installs the fonts these tests draw with)";
    }

    Rect Ink(const std::string& label, const std::string& align) {
        KeyInfo& key = AddKey(0, 10, 5, 30, 10);
        key.FillColor = kFill;
        key.BorderThickness = 0;
        key.FontColor = 0x000000;
        key.Label = label;
        key.LabelAlign = align;
        key.Font.lfHeight = -20;
        return test::InkBox(Render(), kKey, kFill);
    }
};

// Left is the left edge and right the right edge whatever direction the script runs in.
TEST_F(LegendScripts, TheChosenAlignmentHoldsInEveryScript) {
    for (const ScriptLabel& s : kScripts) {
        SCOPED_TRACE(s.script);
        const Rect left = Ink(s.label, "TopLeft");
        const Rect centre = Ink(s.label, "TopCenter");
        const Rect right = Ink(s.label, "TopRight");
        ASSERT_FALSE(left.IsEmpty());
        ASSERT_LT(left.Width(), kKey.Width() / 2);
        EXPECT_LE(left.left - kKey.left, 4);
        EXPECT_LE(kKey.right - right.right, 4);
        EXPECT_NEAR(centre.left - kKey.left, kKey.right - centre.right, 4);
        // The same text each time, moved as a whole.
        EXPECT_EQ(left.Width(), right.Width());
        EXPECT_EQ(left.top, right.top);
    }
}

// Right-to-left text still reads right to left: the line is laid out from its right end, so what
// is shown leftmost is what was typed last. Drawn at the left, the text that ends the label inks
// the same columns at the left edge as when drawn alone (its baseline may move with the line).
TEST_F(LegendScripts, RightToLeftTextKeepsItsOrder) {
    const std::string nun = "\xD7\xA0\xD7\xA0\xD7\xA0";  // נננ
    const struct {
        std::string label;
        std::string shownLeftmost;
    } cases[] = {
        {"\xD7\x90" + nun, nun},  // א typed first lies right of the rest
        {nun + " 12", "12"},      // a number after Hebrew words stands left of them
    };
    const auto inkedColumns = [this](int32_t right) {
        std::vector<bool> columns;
        cairo_surface_t* s = Render();
        for (int32_t x = kKey.left; x < right; ++x) {
            bool ink = false;
            for (int32_t y = kKey.top; y < kKey.bottom && !ink; ++y)
                ink = test::At(s, x, y) != kFill;
            columns.push_back(ink);
        }
        return columns;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownLeftmost);
        const Rect alone = Ink(c.shownLeftmost, "TopLeft");
        const std::vector<bool> aloneColumns = inkedColumns(alone.right);
        const Rect whole = Ink(c.label, "TopLeft");
        EXPECT_EQ(whole.left, alone.left);
        EXPECT_GT(whole.right, alone.right + 3);
        EXPECT_EQ(inkedColumns(alone.right), aloneColumns);
    }
}

}  // namespace
}  // namespace marlo
