/*
 * Writes a legend sheet image into a one-page PDF held in memory. EncodeSheetPdf checks that the
 * sheet is an image surface, gets the page geometry from LayoutSheetPage and opens a cairo PDF
 * surface whose stream callback appends each written chunk to the result's byte vector.
 * DrawSheetPage then paints the image scaled to the surface's millimetre size, strokes the crop
 * marks and draws the caption when the layout has one. Layout positions are millimetres,
 * multiplied by kPointsPerMm into the PDF's points.
 */
#include "canvas/sheet_pdf.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

namespace marlo {
namespace {

// Stream callback for cairo: the closure is the vector given when the PDF surface was made. It
// always reports success, so a failed PDF shows only in cairo's own status.
cairo_status_t AppendToVector(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The caption is laid out with Pango, and its layout's top-left corner is placed at the page's
// caption position in points.
void DrawCaption(cairo_t* cr, const SheetPageLayout& page, const std::string& caption) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // One layout unit is one point whatever the context's resolution.
    pango_cairo_context_set_resolution(pango_layout_get_context(layout), 72.0);
    // Needed after changing the context's resolution, so that the layout measures its text again
    // at 72 units a point.
    pango_layout_context_changed(layout);
    PangoFontDescription* font = pango_font_description_from_string("Sans");
    pango_font_description_set_absolute_size(font, kCaptionSizePt * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // The layout keeps its own copy of the description, so it can be freed at once.
    pango_font_description_free(font);
    pango_layout_set_text(layout, caption.c_str(), -1);
    cairo_move_to(cr, page.captionLeftMm * kPointsPerMm, page.captionTopMm * kPointsPerMm);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

}  // namespace

void DrawSheetPage(cairo_t* cr, const SheetPageLayout& page, cairo_surface_t* sheet,
                   const std::string& caption) {
    // The save and restore keep the translate and scale to the picture alone, so the crop marks
    // and caption below are placed in page millimetres.
    cairo_save(cr);
    cairo_translate(cr, page.surfaceLeftMm * kPointsPerMm, page.surfaceTopMm * kPointsPerMm);
    // The image's whole pixels (181 and 69 mm at dpi, rounded) cover exactly 181 x 69 mm: the
    // density differs from dpi by less than half a pixel over the surface's width.
    const int32_t width = cairo_image_surface_get_width(sheet);
    const int32_t height = cairo_image_surface_get_height(sheet);
    // An empty image would divide by zero here, so it is painted unscaled. Otherwise the scale is
    // points per pixel: an image 4276 pixels wide on a surface 181 mm wide gets 181 * kPointsPerMm
    // / 4276 points for each pixel.
    if (width > 0 && height > 0)
        cairo_scale(cr, page.surfaceWidthMm * kPointsPerMm / width,
                    page.surfaceHeightMm * kPointsPerMm / height);
    cairo_set_source_surface(cr, sheet, 0.0, 0.0);
    // Exact pixels: viewers and printers are asked not to smooth the picture.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_set_line_width(cr, kCropMarkWidthPt);
    // Every mark joins one path, stroked once below with the black source and width set above.
    for (const MmLine& mark : page.cropMarks) {
        cairo_move_to(cr, mark.x1 * kPointsPerMm, mark.y1 * kPointsPerMm);
        cairo_line_to(cr, mark.x2 * kPointsPerMm, mark.y2 * kPointsPerMm);
    }
    cairo_stroke(cr);
    // The caption is drawn only when the page layout makes room for one.
    if (page.hasCaption)
        DrawCaption(cr, page, caption);
    cairo_restore(cr);
}

PdfEncoding EncodeSheetPdf(cairo_surface_t* sheet, SheetPaper paper, const std::string& caption) {
    PdfEncoding result;
    // A null sheet and any surface that is not an image are refused, because the width and height
    // read while drawing come from image surfaces only.
    if (sheet == nullptr || cairo_surface_get_type(sheet) != CAIRO_SURFACE_TYPE_IMAGE) {
        result.reason = "no sheet to write";
        return result;
    }
    const SheetPageLayout page = LayoutSheetPage(paper);
    // The page size is turned from millimetres into points, the PDF surface's unit.
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(AppendToVector, &result.bytes,
                                                               page.pageWidthMm * kPointsPerMm,
                                                               page.pageHeightMm * kPointsPerMm);
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, "Legend sheet");
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "Marlo_Utility");
    cairo_t* cr = cairo_create(pdf);
    DrawSheetPage(cr, page, sheet, caption);
    cairo_show_page(cr);
    // The drawing status is read before the context is destroyed.
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing flushes the rest of the PDF through AppendToVector. The status read after it also
    // covers errors that only show while the file is completed.
    cairo_surface_finish(pdf);
    const cairo_status_t finished = cairo_surface_status(pdf);
    cairo_surface_destroy(pdf);
    // On any failure the bytes are cleared, so a part-written PDF is never returned. The reason
    // names the drawing error first, and the finishing error only when drawing succeeded.
    if (drawn != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS) {
        result.bytes.clear();
        result.reason = std::string("cannot make the PDF: ") +
                        cairo_status_to_string(drawn != CAIRO_STATUS_SUCCESS ? drawn : finished);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace marlo
