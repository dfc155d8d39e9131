#include "sheet/sheet_page.h"

#include "model/design_units.h"
#include "model/user_text.h"

namespace marlo {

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
    switch (paper) {
        case SheetPaper::A4:
            return LayoutSheetPageOn(297.0, 210.0);
        case SheetPaper::Letter:
            return LayoutSheetPageOn(279.4, 215.9);
        case SheetPaper::Surface:
            break;
    }
    SheetPageLayout page;
    page.pageWidthMm = page.surfaceWidthMm = kSurfaceWidthMm;
    page.pageHeightMm = page.surfaceHeightMm = kSurfaceHeightMm;
    return page;
}

SheetPageLayout LayoutSheetPageOn(double paperWidthMm, double paperHeightMm) {
    SheetPageLayout page;
    page.pageWidthMm = paperWidthMm;
    page.pageHeightMm = paperHeightMm;
    page.surfaceWidthMm = kSurfaceWidthMm;
    page.surfaceHeightMm = kSurfaceHeightMm;
    const double left = (page.pageWidthMm - page.surfaceWidthMm) / 2.0;
    const double top = (page.pageHeightMm - page.surfaceHeightMm) / 2.0;
    const double right = left + page.surfaceWidthMm;
    const double bottom = top + page.surfaceHeightMm;
    page.surfaceLeftMm = left;
    page.surfaceTopMm = top;

    constexpr double near = kCropMarkGapMm;
    constexpr double far = kCropMarkGapMm + kCropMarkLengthMm;
    for (const double x : {left, right}) {
        const double outward = x == left ? -1.0 : 1.0;
        for (const double y : {top, bottom}) {
            const double downward = y == top ? -1.0 : 1.0;
            // Along the horizontal edge, then along the vertical edge, both pointing away.
            page.cropMarks.push_back({x + outward * near, y, x + outward * far, y});
            page.cropMarks.push_back({x, y + downward * near, x, y + downward * far});
        }
    }
    page.hasCaption = true;
    page.captionLeftMm = left;
    page.captionTopMm = bottom + kCaptionGapMm;
    return page;
}

std::string SheetCaption(const std::string& fileName, const std::string& date) {
    const std::string name = fileName.empty() ? Tr("Untitled") : fileName;
    // Translators: printed under the legend sheet: the layout's file name, the date, the size.
    return Tr("%1 \u2014 %2 \u2014 181 \u00D7 69 mm \u2014 print at 100 %", name, date);
}

}  // namespace marlo
