#pragma once

#include <span>
#include <string>

#include "sheet/sheet_drawer.h"
#include "sheet/sheet_page.h"

namespace marlo {

enum class SheetFormat { Pdf, Svg };

struct SheetDocument {
    bool Ok = false;
    std::string Bytes;
    std::string Reason;  // why Ok is false
};

// The pages drawn by one SheetDrawer into a PDF (one PDF page each, sized as laid out) or an SVG
// (a single page, its width and height in millimetres with a viewBox of the same numbers, so one
// user unit is a millimetre). sheets are put on the pages' surfaces in order.
//
//   SheetDocument pdf = WriteSheetDocument(SheetFormat::Pdf, {LayoutSheetPage(SheetPaper::A4)},
//                                          {{table, settings, caption}}, {});
SheetDocument WriteSheetDocument(SheetFormat format, std::span<const SheetPageLayout> pages,
                                 std::span<const SheetContent> sheets, const SheetOptions& options);

}  // namespace marlo
