/*
 * Checks how legend sheet surfaces, 181 by 69 mm in these cases, are placed on paper.
 * LayoutSheetPage centres one surface on a landscape page, with eight crop marks and a caption
 * below them. LayoutStackedPages fills portrait pages with surfaces at the same places on every
 * page, keeping margins and gaps between the marks. PlanSheetPages chooses between the two layouts
 * by sheet count. Paper of the surface's own size carries neither marks nor caption.
 */
#include "sheet/sheet_page.h"

#include <gtest/gtest.h>

namespace marlo {
namespace {

TEST(SheetPage, SurfaceCentredWithCropMarksAndCaption) {
    const struct {
        SheetPaper paper;
        double widthMm;
        double heightMm;
    } cases[] = {{SheetPaper::A4, 297.0, 210.0}, {SheetPaper::Letter, 279.4, 215.9}};
    for (const auto& c : cases) {
        const SheetPageLayout page = LayoutSheetPage(c.paper);
        EXPECT_DOUBLE_EQ(page.pageWidthMm, c.widthMm);
        EXPECT_DOUBLE_EQ(page.pageHeightMm, c.heightMm);
        ASSERT_EQ(page.surfaces.size(), 1u);
        const PlacedSurface& s = page.surfaces[0];
        // Centring traced for A4: left = (297 - 181) / 2 = 58 mm, top = (210 - 69) / 2 = 70.5 mm.
        const double left = (c.widthMm - 181.0) / 2;
        const double top = (c.heightMm - 69.0) / 2;
        EXPECT_DOUBLE_EQ(s.leftMm, left);
        EXPECT_DOUBLE_EQ(s.topMm, top);
        ASSERT_EQ(s.cropMarks.size(), 8u);
        // Top-left corner: a mark along the top edge from 3 to 8 mm left of it, one along the
        // left edge from 3 to 8 mm above it; the bottom-right corner mirrors them.
        EXPECT_DOUBLE_EQ(s.cropMarks[0].x1, left - 3);
        EXPECT_DOUBLE_EQ(s.cropMarks[0].x2, left - 8);
        EXPECT_DOUBLE_EQ(s.cropMarks[0].y1, top);
        EXPECT_DOUBLE_EQ(s.cropMarks[1].y1, top - 3);
        EXPECT_DOUBLE_EQ(s.cropMarks[1].x1, left);
        // Mark 7 runs down the right edge from the bottom-right corner and ends 8 mm below the
        // surface.
        EXPECT_DOUBLE_EQ(s.cropMarks[7].y2, top + 69 + 8);
        EXPECT_DOUBLE_EQ(s.cropMarks[7].x2, left + 181);
        EXPECT_TRUE(s.hasCaption);
        EXPECT_GT(s.captionTopMm, top + 69 + 8);  // below the marks
        // The caption's top plus 5 mm must still be on the page. On A4 the marks end at 70.5 + 69
        // + 8 = 147.5 mm, well short of 210.
        EXPECT_LT(s.captionTopMm + 5, c.heightMm);
        EXPECT_DOUBLE_EQ(s.captionWidthMm, 181.0);
    }
    // On paper the surface's own size, the page is the surface, so nothing fits around it.
    const SheetPageLayout surface = LayoutSheetPage(SheetPaper::Surface);
    EXPECT_DOUBLE_EQ(surface.pageWidthMm, 181.0);
    EXPECT_DOUBLE_EQ(surface.pageHeightMm, 69.0);
    ASSERT_EQ(surface.surfaces.size(), 1u);
    EXPECT_TRUE(surface.surfaces[0].cropMarks.empty());
    EXPECT_FALSE(surface.surfaces[0].hasCaption);

    // Only the spelling shown parses: "letter" gives Letter, while "A4" yields nullopt.
    EXPECT_EQ(ParseSheetPaper("letter"), SheetPaper::Letter);
    EXPECT_EQ(ParseSheetPaper("A4"), std::nullopt);
    // An empty name becomes Untitled, followed by the date, the surface size and the print-scale
    // note, joined by em dashes.
    EXPECT_EQ(SheetCaption("", "2026-12-17"),
              "Untitled \u2014 2026-12-17 \u2014 181 \u00D7 69 mm \u2014 print at 100 %");
}

// Everything a stacked surface puts on paper: its marks and its caption's line.
struct Extent {
    double top;
    double bottom;
};

// Starts from the surface's own 69 mm span and widens it to both ends of every crop mark. With no
// marks it stays the surface alone.
Extent ExtentOf(const PlacedSurface& s) {
    Extent e{s.topMm, s.topMm + 69.0};
    for (const MmLine& mark : s.cropMarks) {
        e.top = std::min({e.top, mark.y1, mark.y2});
        e.bottom = std::max({e.bottom, mark.y1, mark.y2});
    }
    return e;
}

TEST(SheetPage, StackedSurfacesFillPortraitPagesInOrder) {
    const struct {
        SheetPaper paper;
        int count;
        size_t pages;
        size_t onLastPage;
        double widthMm;
        double heightMm;
    } cases[] = {
        {SheetPaper::A4, 20, 7, 2, 210.0, 297.0},    {SheetPaper::A4, 3, 1, 3, 210.0, 297.0},
        {SheetPaper::Letter, 4, 2, 1, 215.9, 279.4}, {SheetPaper::A4, 2, 1, 2, 210.0, 297.0},
        {SheetPaper::Surface, 3, 3, 1, 181.0, 69.0}, {SheetPaper::A4, 0, 0, 0, 210.0, 297.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.paper) << " x " << c.count);
        const std::vector<SheetPageLayout> pages = LayoutStackedPages(c.paper, c.count);
        ASSERT_EQ(pages.size(), c.pages);
        if (pages.empty())
            continue;
        EXPECT_EQ(pages.back().surfaces.size(), c.onLastPage);
        for (const SheetPageLayout& page : pages) {
            EXPECT_DOUBLE_EQ(page.pageWidthMm, c.widthMm);
            EXPECT_DOUBLE_EQ(page.pageHeightMm, c.heightMm);
            double previousBottom = 0.0;
            for (size_t i = 0; i < page.surfaces.size(); ++i) {
                const PlacedSurface& s = page.surfaces[i];
                // The same place on every page, centred across it.
                EXPECT_DOUBLE_EQ(s.topMm, pages.front().surfaces[i].topMm);
                EXPECT_DOUBLE_EQ(s.leftMm, (c.widthMm - 181.0) / 2);
                if (c.paper == SheetPaper::Surface) {
                    EXPECT_FALSE(s.hasCaption);
                    continue;
                }
                const Extent e = ExtentOf(s);
                // At least 5 mm clear above the top marks and below the bottom marks, and 4 mm
                // between one surface's lowest mark and the next one's highest.
                EXPECT_GE(e.top, 5.0);
                EXPECT_LE(e.bottom, c.heightMm - 5.0);
                EXPECT_GE(e.top, previousBottom + 4.0) << "marks of neighbours apart";
                previousBottom = e.bottom;
                // The caption lies under the surface, between the bottom corners' marks.
                ASSERT_TRUE(s.hasCaption);
                EXPECT_GT(s.captionTopMm, s.topMm + 69.0);
                // 3.5 mm of caption height must end above the lowest mark.
                EXPECT_LT(s.captionTopMm + 3.5, e.bottom);
                EXPECT_GT(s.captionLeftMm, s.leftMm);
                EXPECT_LE(s.captionLeftMm + s.captionWidthMm, s.leftMm + 181.0);
            }
        }
    }
    EXPECT_EQ(SurfacesPerStackedPage(SheetPaper::A4), 3);
    EXPECT_EQ(SurfacesPerStackedPage(SheetPaper::Letter), 3);
    EXPECT_EQ(SurfacesPerStackedPage(SheetPaper::Surface), 1);
    // Paper too small for a whole stack block still takes one surface.
    EXPECT_EQ(LayoutStackedPagesOn(181.0, 69.0, 2).size(), 2u);
}

TEST(SheetPage, OneSheetKeepsItsLandscapePageSeveralAreStacked) {
    // One sheet keeps the 297 mm wide landscape A4 page. Four are stacked on 210 mm wide portrait
    // pages, 3 and then 1.
    const std::vector<SheetPageLayout> one = PlanSheetPages(SheetPaper::A4, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_DOUBLE_EQ(one[0].pageWidthMm, 297.0);
    const std::vector<SheetPageLayout> four = PlanSheetPages(SheetPaper::A4, 4);
    ASSERT_EQ(four.size(), 2u);
    EXPECT_DOUBLE_EQ(four[0].pageWidthMm, 210.0);
}

}  // namespace
}  // namespace marlo
