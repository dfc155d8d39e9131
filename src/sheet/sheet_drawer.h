#pragma once

#include <cairo.h>

#include <memory>
#include <span>
#include <string>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "sheet/sheet_page.h"

namespace marlo {

// Cut lines: every key's outline and the surface's, a pure red hairline without fill, the colour
// cutting-plotter software takes as a cut path.
inline constexpr Colour kCutLineColour = 0x0000FF;  // 0x00BBGGRR: red
inline constexpr double kCutLineWidthMm = 0.1;
// Pictures finer than this at their printed size are made smaller; none is ever enlarged.
inline constexpr double kSheetPictureDpi = 600.0;

struct SheetOptions {
    bool cutLines = false;
    double maxPictureDpi = kSheetPictureDpi;
};

// One legend sheet to put on a page: a layout and the caption printed under it.
struct SheetContent {
    const KeyTable& table;
    const KeyboardSettings& settings;
    std::string caption;
    // The layout file's folder, where its pictures are looked up (picture_location.h); empty for
    // a layout without a file.
    std::string pictureFolder = {};
};

// Draws the legend sheet at true size as vectors through Cairo, in millimetres: the PDF and SVG
// files and printing all draw with it. A surface shows the background colour and picture, every
// key's face, border, rounded corners, picture and legend, and the overlap marks, as the canvas
// draws them; legends break, clip and align their lines by the canvas's own rules (laid out as
// the 600 dpi true-size sheet lays them out), text stays text.
//
//   SheetDrawer drawer({.cutLines = true});
//   cairo_scale(cr, kPointsPerMm, kPointsPerMm);  // a PDF page: points to millimetres
//   drawer.DrawPage(cr, LayoutSheetPage(SheetPaper::A4), {{table, settings, caption}});
//
// One drawer serves one document: pictures are read once and shared by every page it draws.
class SheetDrawer {
public:
    explicit SheetDrawer(SheetOptions options = {});
    ~SheetDrawer();
    SheetDrawer(const SheetDrawer&) = delete;
    SheetDrawer& operator=(const SheetDrawer&) = delete;

    // The 181 x 69 mm surface with its top-left corner at the origin of cr's user space, whose
    // unit is the millimetre; nothing is drawn outside it but the cut lines' outer half. The
    // selection marks are ignored: a sheet shows no handles.
    void DrawSurface(cairo_t* cr, const KeyTable& table, const KeyboardSettings& settings,
                     const std::string& pictureFolder = {});

    // One page, cr's user space in millimetres from the paper's top-left corner: each placed
    // surface with the sheet of the same position in sheets, its crop marks and caption. Places
    // without a sheet stay empty.
    void DrawPage(cairo_t* cr, const SheetPageLayout& page, std::span<const SheetContent> sheets);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace marlo
