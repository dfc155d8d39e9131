#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>
#include <string>

#include "raster/large_image_surface.h"
#include "sheet/sheet_page.h"

namespace marlo {

// Draws the page onto a context whose unit is the point (1/72 inch) with the origin at the paper's
// top-left corner: the sheet image (the true-size sheet) covering exactly the surface's 181 x 69 mm
// from its corner, then the crop marks and the caption the layout asks for.
void DrawSheetPage(cairo_t* cr, const SheetPageLayout& page, cairo_surface_t* sheet,
                   const std::string& caption);

struct PdfEncoding {
    bool Ok = false;
    // A 600-dpi sheet's file takes several megabytes: written once into memory taken once.
    LargeBuffer storage;
    size_t size = 0;
    std::string Reason;  // why Ok is false

    std::span<const uint8_t> Bytes() const { return {storage.get(), Ok ? size : 0}; }
};

// A one-page PDF of the sheet (an RGB24 image surface) on the given paper, the image going in
// whole and unsmoothed. The caption is Pango's drawing of it at the sheet's resolution, placed as
// a grey image.
//
//   PdfEncoding pdf = EncodeSheetPdf(sheet.surface.get(), SheetPaper::A4, caption);
PdfEncoding EncodeSheetPdf(cairo_surface_t* sheet, SheetPaper paper, const std::string& caption);

}  // namespace marlo
