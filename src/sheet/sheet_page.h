#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlo {

// The paper a legend sheet is put on: landscape A4 or Letter with crop marks and a caption, or a
// page exactly the size of the touch surface.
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

struct MmLine {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// Where everything goes on the page, in millimetres from the paper's top-left corner. The surface
// is always 181 x 69 mm.
struct SheetPageLayout {
    double pageWidthMm = 0.0;
    double pageHeightMm = 0.0;
    double surfaceLeftMm = 0.0;
    double surfaceTopMm = 0.0;
    double surfaceWidthMm = 0.0;
    double surfaceHeightMm = 0.0;
    std::vector<MmLine> cropMarks;  // two a corner; none on a surface-sized page
    bool hasCaption = false;
    double captionLeftMm = 0.0;  // top-left of the caption's text
    double captionTopMm = 0.0;
};

SheetPageLayout LayoutSheetPage(SheetPaper paper);

// The surface centred on paper of any size, with crop marks and the caption (as on A4).
SheetPageLayout LayoutSheetPageOn(double paperWidthMm, double paperHeightMm);

// "NAME — DATE — 181 × 69 mm — print at 100 %"; an empty name reads "Untitled".
std::string SheetCaption(const std::string& fileName, const std::string& date);

}  // namespace marlo
