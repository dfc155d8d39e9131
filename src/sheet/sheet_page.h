#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlo {

// The paper a legend sheet is put on: A4 or Letter with crop marks and a caption, or a page
// exactly the size of the touch surface.
enum class SheetPaper { A4, Letter, Surface };

// "a4", "letter" or "surface".
std::optional<SheetPaper> ParseSheetPaper(std::string_view name);

inline constexpr double kPointsPerMm = 72.0 / 25.4;
// Crop marks start this far outside each corner of the surface and run on along its edges.
inline constexpr double kCropMarkGapMm = 3.0;
inline constexpr double kCropMarkLengthMm = 5.0;
inline constexpr double kCropMarkWidthPt = 0.25;
inline constexpr double kCaptionGapMm = 10.0;  // from the surface's bottom edge to the caption
inline constexpr double kCaptionSizePt = 8.0;
// Surfaces one under another: the caption sits between the bottom corners' marks, and the
// stack keeps this far from the paper's top and bottom edges.
inline constexpr double kStackedCaptionGapMm = 2.5;
inline constexpr double kStackMarginMm = 6.0;

struct MmLine {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// One touch surface (always 181 x 69 mm) on the page, in millimetres from the paper's top-left
// corner, with its crop marks and the top-left of its caption's text.
struct PlacedSurface {
    double leftMm = 0.0;
    double topMm = 0.0;
    std::vector<MmLine> cropMarks;  // two a corner; none on a surface-sized page
    bool hasCaption = false;
    double captionLeftMm = 0.0;
    double captionTopMm = 0.0;
    double captionWidthMm = 0.0;  // a longer caption is cut short with an ellipsis
};

// Where everything goes on one page.
struct SheetPageLayout {
    double pageWidthMm = 0.0;
    double pageHeightMm = 0.0;
    std::vector<PlacedSurface> surfaces;
};

// One surface: centred on landscape A4 or Letter with crop marks and the caption, or a page of
// exactly the surface's size with nothing else on it.
SheetPageLayout LayoutSheetPage(SheetPaper paper);

// The surface centred on paper of any size, with crop marks and the caption (as on A4).
SheetPageLayout LayoutSheetPageOn(double paperWidthMm, double paperHeightMm);

// How many surfaces fit one under another on the portrait paper, each with its crop marks and a
// one-line caption: 3 on A4 and Letter; 1 for a surface-sized page.
int SurfacesPerStackedPage(SheetPaper paper);
int SurfacesPerStackedPageOn(double paperHeightMm);

// count surfaces one under another on portrait pages, as many a page as fit, centred across and
// down each page; pages as needed (none for count 0).
std::vector<SheetPageLayout> LayoutStackedPages(SheetPaper paper, int count);
std::vector<SheetPageLayout> LayoutStackedPagesOn(double paperWidthMm, double paperHeightMm,
                                                  int count);

// The pages for count sheets: one on the paper as LayoutSheetPage puts it, several one under
// another as LayoutStackedPages puts them.
std::vector<SheetPageLayout> PlanSheetPages(SheetPaper paper, int count);

// "NAME — DATE — 181 × 69 mm — print at 100 %"; an empty name reads "Untitled".
std::string SheetCaption(const std::string& fileName, const std::string& date);

}  // namespace marlo
