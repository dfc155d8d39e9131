/*
 * Writes laid-out sheet pages to a PDF or SVG byte string through a Cairo stream surface. Every
 * page is validated first, then one surface is created at the first page's size, and a single
 * SheetDrawer draws page after page. Each page takes the next run of sheets, up to its number of
 * placed surfaces. Errors from the context and the surface are checked only after the surface is
 * finished; a failure returns Ok false with a translated Reason.
 */
#include "sheet/sheet_document.h"
#include "model/user_text.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>

namespace marlo {
namespace {

// The closure is document.Bytes; Cairo appends output as it produces it, and the rest arrives when
// the surface is finished.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A failed document keeps Ok false and empty Bytes.
SheetDocument Failure(std::string reason) {
    SheetDocument document;
    document.Reason = std::move(reason);
    return document;
}

// Sizes must lie strictly between 0 and 10 m; a NaN fails every comparison and is rejected too.
bool PageSizeDrawable(const SheetPageLayout& page) {
    return page.pageWidthMm > 0.0 && page.pageHeightMm > 0.0 && page.pageWidthMm < 1.0e4 &&
           page.pageHeightMm < 1.0e4;
}

}  // namespace

SheetDocument WriteSheetDocument(SheetFormat format, std::span<const SheetPageLayout> pages,
                                 std::span<const SheetContent> sheets,
                                 const SheetOptions& options) {
    if (pages.empty())
        return Failure(Tr("nothing to draw"));
    // Only the PDF branch resizes pages, so an SVG can take just one page.
    if (format == SheetFormat::Svg && pages.size() != 1)
        return Failure(Tr("an SVG file holds one page, and the sheets need %1", pages.size()));
    for (const SheetPageLayout& page : pages) {
        if (!PageSizeDrawable(page))
            return Failure(Tr("the page has no size to draw on"));
    }

    SheetDocument document;
    const SheetPageLayout& first = pages.front();
    cairo_surface_t* surface = nullptr;
    if (format == SheetFormat::Pdf) {
        // A PDF surface measures in points, so millimetres are multiplied by kPointsPerMm; the SVG
        // surface takes the millimetre numbers directly with its unit set to mm.
        surface = cairo_pdf_surface_create_for_stream(AppendBytes, &document.Bytes,
                                                      first.pageWidthMm * kPointsPerMm,
                                                      first.pageHeightMm * kPointsPerMm);
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Legend sheet");
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Marlo_Utility");
    } else {
        surface = cairo_svg_surface_create_for_stream(AppendBytes, &document.Bytes,
                                                      first.pageWidthMm, first.pageHeightMm);
        cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_MM);
    }
    cairo_t* cr = cairo_create(surface);
    SheetDrawer drawer(options);
    size_t next = 0;
    double widthMm = first.pageWidthMm;
    double heightMm = first.pageHeightMm;
    for (const SheetPageLayout& page : pages) {
        // Only a page of another size is given its size: Cairo then clips the page to whole
        // points, which would cut 0.2 mm off the bottom of a surface-sized page.
        if (format == SheetFormat::Pdf &&
            (page.pageWidthMm != widthMm || page.pageHeightMm != heightMm)) {
            widthMm = page.pageWidthMm;
            heightMm = page.pageHeightMm;
            cairo_pdf_surface_set_size(surface, widthMm * kPointsPerMm, heightMm * kPointsPerMm);
        }
        cairo_save(cr);
        // Scaling to millimetres inside save/restore keeps the scale from compounding from page to
        // page.
        if (format == SheetFormat::Pdf)
            cairo_scale(cr, kPointsPerMm, kPointsPerMm);
        // With 5 sheets and pages of 2 surfaces each, the pages take 2, 2 and 1 sheets, and any
        // further page takes 0. next never exceeds sheets.size(), so the subtraction cannot wrap.
        const size_t count = std::min(page.surfaces.size(), sheets.size() - next);
        drawer.DrawPage(cr, page, sheets.subspan(next, count));
        next += count;
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    // The status is read before the context is destroyed; finishing the surface afterwards writes
    // the last bytes and may fail on its own.
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t written = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    // A drawing error is reported in preference to a writing error.
    if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS)
        return Failure(Tr("cannot draw the sheet: %1",
                          cairo_status_to_string(drawn != CAIRO_STATUS_SUCCESS ? drawn : written)));
    document.Ok = true;
    return document;
}

}  // namespace marlo
