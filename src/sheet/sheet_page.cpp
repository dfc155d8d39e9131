/*
 * Plans where legend-sheet surfaces go on paper, in millimetres from the paper's top-left corner.
 * There are three layouts: one centred surface with crop marks and a caption below, several
 * surfaces stacked down portrait pages, or a page the surface's own size with nothing else on it.
 * Paper names come in through ParseSheetPaper, and PaperSize gives each paper's landscape size;
 * the stacked path swaps width and height to stand the paper upright. PlanSheetPages picks the
 * single layout for a count of one and the stacked one otherwise. SurfacesPerStackedPageOn decides
 * how many surfaces each page holds, and LayoutStackedPagesOn fills pages in that size.
 */
#include "sheet/sheet_page.h"

#include <algorithm>
#include <cmath>

#include "model/design_units.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// How far a crop mark reaches from the surface's edge: its gap plus its length, 3 + 5 = 8 mm with
// the header's values.
constexpr double kMarkReachMm = kCropMarkGapMm + kCropMarkLengthMm;
// A surface with its marks above and below; its caption lies within.
constexpr double kStackedBlockMm = kMarkReachMm + kSurfaceHeightMm + kMarkReachMm;
// Bounds for the space between stacked blocks. The fit count assumes the minimum gap, and spare
// height is spread up to the maximum; any height beyond that is left as equal margins above and
// below the stack.
constexpr double kStackGapMinMm = 4.0;
constexpr double kStackGapMaxMm = 12.0;

struct Paper {
    double widthMm;
    double heightMm;
};

// Landscape sizes; a stack turns them upright.
Paper PaperSize(SheetPaper paper) {
    // Surface has no landscape paper of its own, so it leaves the switch and gets the surface's
    // own size, as any value outside the enum would.
    switch (paper) {
        case SheetPaper::A4:
            return {297.0, 210.0};
        case SheetPaper::Letter:
            return {279.4, 215.9};
        case SheetPaper::Surface:
            break;
    }
    return {static_cast<double>(kSurfaceWidthMm), static_cast<double>(kSurfaceHeightMm)};
}

// Two marks at each corner, along the horizontal edge and then the vertical one, both pointing
// away from the surface.
std::vector<MmLine> CropMarks(double left, double top) {
    // Eight lines, two per corner. At the top-left corner (58, 70.5), one mark runs along y 70.5
    // from x 55 to x 50, and the other runs along x 58 from y 67.5 to y 62.5, so the 3 mm gap
    // keeps each mark off the surface.
    std::vector<MmLine> marks;
    const double right = left + kSurfaceWidthMm;
    const double bottom = top + kSurfaceHeightMm;
    constexpr double near = kCropMarkGapMm;
    constexpr double far = kMarkReachMm;
    for (const double x : {left, right}) {
        // The exact comparison holds because x is always one of the two values the loop took it
        // from.
        const double outward = x == left ? -1.0 : 1.0;
        for (const double y : {top, bottom}) {
            const double downward = y == top ? -1.0 : 1.0;
            marks.push_back({x + outward * near, y, x + outward * far, y});
            marks.push_back({x, y + downward * near, x, y + downward * far});
        }
    }
    return marks;
}

// A page cut to the surface itself: one surface at the origin with no crop marks and hasCaption
// false, since nothing lies outside the surface to print on.
SheetPageLayout SurfaceSizedPage() {
    SheetPageLayout page;
    page.pageWidthMm = kSurfaceWidthMm;
    page.pageHeightMm = kSurfaceHeightMm;
    page.surfaces.push_back(PlacedSurface{});
    return page;
}

}  // namespace

std::optional<SheetPaper> ParseSheetPaper(std::string_view name) {
    if (name == "a4")
        return SheetPaper::A4;
    if (name == "letter")
        return SheetPaper::Letter;
    if (name == "surface")
        return SheetPaper::Surface;
    return std::nullopt;
}

SheetPageLayout LayoutSheetPage(SheetPaper paper) {
    if (paper == SheetPaper::Surface)
        return SurfaceSizedPage();
    const Paper size = PaperSize(paper);
    return LayoutSheetPageOn(size.widthMm, size.heightMm);
}

SheetPageLayout LayoutSheetPageOn(double paperWidthMm, double paperHeightMm) {
    SheetPageLayout page;
    page.pageWidthMm = paperWidthMm;
    page.pageHeightMm = paperHeightMm;
    PlacedSurface surface;
    // Centred both ways. On landscape A4 (297 x 210) the left is (297 - 181) / 2 = 58 mm and the
    // top is (210 - 69) / 2 = 70.5 mm; paper smaller than the surface gives negative offsets.
    surface.leftMm = (paperWidthMm - kSurfaceWidthMm) / 2.0;
    surface.topMm = (paperHeightMm - kSurfaceHeightMm) / 2.0;
    surface.cropMarks = CropMarks(surface.leftMm, surface.topMm);
    surface.hasCaption = true;
    surface.captionLeftMm = surface.leftMm;
    surface.captionTopMm = surface.topMm + kSurfaceHeightMm + kCaptionGapMm;
    // The caption spans the paper less equal margins on both sides, 297 - 2 * 58 = 181 mm on A4,
    // and is held at zero rather than negative when the surface overhangs the paper.
    surface.captionWidthMm = std::max(0.0, paperWidthMm - 2.0 * surface.captionLeftMm);
    page.surfaces.push_back(std::move(surface));
    return page;
}

int SurfacesPerStackedPage(SheetPaper paper) {
    if (paper == SheetPaper::Surface)
        return 1;
    const Paper size = PaperSize(paper);
    return SurfacesPerStackedPageOn(size.widthMm);  // upright: the long side is the height
}

int SurfacesPerStackedPageOn(double paperHeightMm) {
    // n blocks and n - 1 minimum gaps fit when n * (block + gap) <= usable + gap. On upright A4,
    // usable is 297 - 12 = 285 and a block is 8 + 69 + 8 = 85, so floor((285 + 4) / 89) = 3.
    const double usable = paperHeightMm - 2.0 * kStackMarginMm;
    const double fit = std::floor((usable + kStackGapMinMm) / (kStackedBlockMm + kStackGapMinMm));
    // A page too small for one whole block still takes one surface, as a single sheet would.
    return static_cast<int>(std::clamp(fit, 1.0, 1000.0));
}

std::vector<SheetPageLayout> LayoutStackedPages(SheetPaper paper, int count) {
    // Surface paper is never stacked: each sheet gets its own surface-sized page, and a negative
    // count gives no pages.
    if (paper == SheetPaper::Surface)
        return std::vector<SheetPageLayout>(static_cast<size_t>(std::max(count, 0)),
                                            SurfaceSizedPage());
    const Paper size = PaperSize(paper);
    // Width and height are swapped to stand the landscape size upright.
    return LayoutStackedPagesOn(size.heightMm, size.widthMm, count);
}

std::vector<SheetPageLayout> LayoutStackedPagesOn(double paperWidthMm, double paperHeightMm,
                                                  int count) {
    std::vector<SheetPageLayout> pages;
    const int perPage = SurfacesPerStackedPageOn(paperHeightMm);
    // Height left after the margins and blocks. On upright A4 this is 285 - 3 * 85 = 30 mm, giving
    // two gaps of 15 mm that are clamped to 12.
    const double spare = paperHeightMm - 2.0 * kStackMarginMm - perPage * kStackedBlockMm;
    const double gap =
        perPage > 1 ? std::clamp(spare / (perPage - 1), kStackGapMinMm, kStackGapMaxMm) : 0.0;
    // With the gap clamped, the stack can be shorter than the usable height, so it is centred. On
    // A4 the stack is 3 * 85 + 2 * 12 = 279 mm, so firstTop = (297 - 279) / 2 + 8 = 17 mm; the 8
    // mm mark reach is added back to reach the surface's edge.
    const double stackHeight = perPage * kStackedBlockMm + (perPage - 1) * gap;
    // Every page puts its surfaces where a full page does, so stacks cut the same way.
    const double firstTop = (paperHeightMm - stackHeight) / 2.0 + kMarkReachMm;
    const double left = (paperWidthMm - kSurfaceWidthMm) / 2.0;
    // perPage is at least 1, so the loop always advances. A count of zero or less makes no pages,
    // and the last page holds the remainder at the same positions as a full page.
    for (int placed = 0; placed < count; placed += perPage) {
        SheetPageLayout page;
        page.pageWidthMm = paperWidthMm;
        page.pageHeightMm = paperHeightMm;
        for (int i = 0; i < perPage && placed + i < count; ++i) {
            PlacedSurface surface;
            surface.leftMm = left;
            surface.topMm = firstTop + i * (kStackedBlockMm + gap);
            surface.cropMarks = CropMarks(surface.leftMm, surface.topMm);
            surface.hasCaption = true;
            // Clear of the marks under the bottom-left corner.
            surface.captionLeftMm = left + kStackedCaptionGapMm;
            surface.captionTopMm = surface.topMm + kSurfaceHeightMm + kStackedCaptionGapMm;
            // Narrowed by the gap on both sides, which keeps the text between the two bottom
            // corners' marks.
            surface.captionWidthMm = kSurfaceWidthMm - 2.0 * kStackedCaptionGapMm;
            page.surfaces.push_back(std::move(surface));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<SheetPageLayout> PlanSheetPages(SheetPaper paper, int count) {
    // Only exactly one sheet gets the single layout; zero, negative and larger counts take the
    // stacked path, which makes no pages for zero or less.
    if (count == 1)
        return {LayoutSheetPage(paper)};
    return LayoutStackedPages(paper, count);
}

std::string SheetCaption(const std::string& fileName, const std::string& date) {
    const std::string name = fileName.empty() ? Tr("Untitled") : fileName;
    // Translators: printed under the legend sheet: the layout's file name, the date, the size.
    return Tr("%1 \u2014 %2 \u2014 181 \u00D7 69 mm \u2014 print at 100 %", name, date);
}

}  // namespace marlo
