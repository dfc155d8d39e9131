/*
 * Turns a rendered legend sheet into printable output. DrawSheetPage paints a page through any
 * Cairo context, and EncodeSheetPdf writes a one-page PDF by hand. The PDF path repacks the RGB24
 * surface into three-byte rows and deflates them, then renders the caption to a grey raster at the
 * sheet's own resolution. It then builds a content stream that places both images and strokes the
 * crop marks. Object numbers are all reserved before any object is written, so the catalog, page
 * tree, page, contents, images and info can refer to one another.
 */
#include "sheet/sheet_pdf.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "model/user_text.h"
#include "sheet/parallel_deflate.h"
#include "sheet/pdf_document.h"
#include "sheet/true_size_sheet.h"

namespace marlo {
namespace {

// Level 1, zlib's fastest: on a 600-dpi sheet of noisy pictures it takes 70 % of level 6's time
// for a file 18 % larger. Run-length-only matching takes a third off that again but nearly doubles
// the file, and is slower than ordinary matching on smooth pictures.
constexpr DeflateOptions kSheetDeflate{.level = 1, .runLengthOnly = false};

// Each call makes a new layout that the caller must release with g_object_unref. The absolute font
// size makes kCaptionSizePt come out in points under the context's transform, so measuring and
// drawing in RenderCaptionImage shape the text the same way.
PangoLayout* CreateCaptionLayout(cairo_t* cr, const std::string& caption) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // One layout unit is one point whatever the context's resolution.
    pango_cairo_context_set_resolution(pango_layout_get_context(layout), 72.0);
    // The layout keeps metrics from its context, so it is told the resolution changed before any
    // text is measured.
    pango_layout_context_changed(layout);
    PangoFontDescription* font = pango_font_description_from_string("Sans");
    pango_font_description_set_absolute_size(font, kCaptionSizePt * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, caption.c_str(), -1);
    return layout;
}

void DrawCaption(cairo_t* cr, const SheetPageLayout& page, const std::string& caption) {
    PangoLayout* layout = CreateCaptionLayout(cr, caption);
    // Pango draws the layout's top-left at the current point, here the caption's position
    // converted to points.
    cairo_move_to(cr, page.captionLeftMm * kPointsPerMm, page.captionTopMm * kPointsPerMm);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

// The caption as Pango draws it at the sheet's resolution, black on white, 8-bit grey.
struct CaptionImage {
    SurfacePtr coverage;  // CAIRO_FORMAT_A8: the text's ink
    int32_t width = 0;
    int32_t height = 0;
    double leftPt = 0.0;  // the image's top-left corner on the page
    double topPt = 0.0;
    double widthPt = 0.0;
    double heightPt = 0.0;
};

// Measures the caption on a throwaway 1 x 1 surface scaled to device pixels, then draws it into an
// A8 surface just large enough to hold it. An empty or fully clipped box returns an image with no
// coverage, which leaves the caption out of the PDF.
CaptionImage RenderCaptionImage(const SheetPageLayout& page, const std::string& caption,
                                double dpi) {
    CaptionImage image;
    // At 600 dpi this is 600 / 72, about 8.33 pixels per point.
    const double pixelsPerPt = dpi / 72.0;
    const double originX = page.captionLeftMm * kPointsPerMm;
    const double originY = page.captionTopMm * kPointsPerMm;
    SurfacePtr scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    cairo_t* measure = cairo_create(scratch.get());
    cairo_scale(measure, pixelsPerPt, pixelsPerPt);
    PangoLayout* layout = CreateCaptionLayout(measure, caption);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout, &ink, &logical);
    g_object_unref(layout);
    cairo_destroy(measure);
    // Ink may reach past the logical box (italic overhangs, accents); the image holds both, cut
    // to the paper.
    const double left = std::min(ink.x, logical.x) / double(PANGO_SCALE);
    const double top = std::min(ink.y, logical.y) / double(PANGO_SCALE);
    // The right and bottom are clipped to the paper's edge, measured from the caption's origin, so
    // a long caption cannot make an image that extends past the page.
    const double right =
        std::min(std::max(ink.x + ink.width, logical.x + logical.width) / double(PANGO_SCALE),
                 page.pageWidthMm * kPointsPerMm - originX);
    const double bottom =
        std::min(std::max(ink.y + ink.height, logical.y + logical.height) / double(PANGO_SCALE),
                 page.pageHeightMm * kPointsPerMm - originY);
    // Rounding outward keeps partly inked pixels: a left edge of 0.3 pt at 8.33 px/pt is 2.5 px,
    // floored to 2.
    const double x0 = std::floor(left * pixelsPerPt);
    const double y0 = std::floor(top * pixelsPerPt);
    const double x1 = std::ceil(right * pixelsPerPt);
    const double y1 = std::ceil(bottom * pixelsPerPt);
    // The negated test also rejects NaN extents.
    if (!(x1 > x0 && y1 > y0))
        return image;
    image.width = static_cast<int32_t>(x1 - x0);
    image.height = static_cast<int32_t>(y1 - y0);
    image.coverage.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, image.width, image.height));
    // A surface too large to allocate comes back in an error state; it is dropped and the PDF is
    // made without a caption.
    if (cairo_surface_status(image.coverage.get()) != CAIRO_STATUS_SUCCESS) {
        image.coverage.reset();
        return image;
    }
    cairo_t* cr = cairo_create(image.coverage.get());
    // Translating in device pixels before scaling moves the layout origin x0, y0 pixels in, so the
    // measured box starts at the image's corner.
    cairo_translate(cr, -x0, -y0);
    cairo_scale(cr, pixelsPerPt, pixelsPerPt);
    layout = CreateCaptionLayout(cr, caption);
    cairo_move_to(cr, 0.0, 0.0);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_flush(image.coverage.get());
    // The pixel-rounded corner, converted back to points, puts each pixel where Pango measured it,
    // and the size in points spans exactly the rounded pixel counts.
    image.leftPt = originX + x0 / pixelsPerPt;
    image.topPt = originY + y0 / pixelsPerPt;
    image.widthPt = image.width / pixelsPerPt;
    image.heightPt = image.height / pixelsPerPt;
    return image;
}

// "W 0 0 H X Y cm": the unit square an image fills, placed with its top-left corner at (left,
// top) points from the paper's top-left corner.
std::string PlaceImage(double leftPt, double topPt, double widthPt, double heightPt,
                       double pageHeightPt) {
    // PDF's origin is the bottom-left with y pointing up, so the image's bottom edge is the page
    // height less its top and height. On landscape A4 (595.28 pt high), an image 10 pt tall at top
    // 100 pt sits at y 485.28.
    return PdfNumber(widthPt) + " 0 0 " + PdfNumber(heightPt) + " " + PdfNumber(leftPt) + " " +
           PdfNumber(pageHeightPt - topPt - heightPt) + " cm\n";
}

// Each drawing is wrapped in q/Q so one drawing's cm transform and line settings do not carry into
// the next. The sheet is drawn first, then the marks as one stroked path, then the caption image
// on top, the same order DrawSheetPage uses.
std::string PageContents(const SheetPageLayout& page, const CaptionImage& caption) {
    const double pageHeightPt = page.pageHeightMm * kPointsPerMm;
    std::string contents =
        "q\n" +
        PlaceImage(page.surfaceLeftMm * kPointsPerMm, page.surfaceTopMm * kPointsPerMm,
                   page.surfaceWidthMm * kPointsPerMm, page.surfaceHeightMm * kPointsPerMm,
                   pageHeightPt) +
        "/Sheet Do\nQ\n";
    if (!page.cropMarks.empty()) {
        // 0 G makes the stroke black, and w sets the mark width in points.
        contents += "q\n0 G " + PdfNumber(kCropMarkWidthPt) + " w\n";
        for (const MmLine& mark : page.cropMarks) {
            // Mark ends are flipped to PDF's upward y in the same way as the images.
            contents += PdfNumber(mark.x1 * kPointsPerMm) + " " +
                        PdfNumber(pageHeightPt - mark.y1 * kPointsPerMm) + " m " +
                        PdfNumber(mark.x2 * kPointsPerMm) + " " +
                        PdfNumber(pageHeightPt - mark.y2 * kPointsPerMm) + " l\n";
        }
        contents += "S\nQ\n";
    }
    if (caption.coverage) {
        contents += "q\n" +
                    PlaceImage(caption.leftPt, caption.topPt, caption.widthPt, caption.heightPt,
                               pageHeightPt) +
                    "/Caption Do\nQ\n";
    }
    return contents;
}

// Both images use 8 bits per component, are deflated, and are marked not to be interpolated, so
// viewers show their exact pixels.
std::string ImageEntries(int32_t width, int32_t height, const char* colourSpace) {
    return "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
           std::to_string(height) + " /ColorSpace " + colourSpace +
           " /BitsPerComponent 8 /Interpolate false /Filter /FlateDecode";
}

}  // namespace

// save and restore bracket each part, so the caller's transform and source come back unchanged.
void DrawSheetPage(cairo_t* cr, const SheetPageLayout& page, cairo_surface_t* sheet,
                   const std::string& caption) {
    cairo_save(cr);
    cairo_translate(cr, page.surfaceLeftMm * kPointsPerMm, page.surfaceTopMm * kPointsPerMm);
    // The image's whole pixels (181 and 69 mm at dpi, rounded) cover exactly 181 x 69 mm: the
    // density differs from dpi by less than half a pixel over the surface's width.
    const int32_t width = cairo_image_surface_get_width(sheet);
    const int32_t height = cairo_image_surface_get_height(sheet);
    // An empty image would divide by zero, so the scale is skipped.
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
    for (const MmLine& mark : page.cropMarks) {
        cairo_move_to(cr, mark.x1 * kPointsPerMm, mark.y1 * kPointsPerMm);
        cairo_line_to(cr, mark.x2 * kPointsPerMm, mark.y2 * kPointsPerMm);
    }
    // All marks go into one path that is stroked once; with no marks the path is empty and nothing
    // is drawn.
    cairo_stroke(cr);
    if (page.hasCaption)
        DrawCaption(cr, page, caption);
    cairo_restore(cr);
}

// Every failure returns Ok false with Reason set and no storage.
PdfEncoding EncodeSheetPdf(cairo_surface_t* sheet, SheetPaper paper, const std::string& caption) {
    PdfEncoding result;
    if (sheet == nullptr || cairo_surface_get_type(sheet) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_status(sheet) != CAIRO_STATUS_SUCCESS) {
        result.Reason = Tr("no sheet to write");
        return result;
    }
    const cairo_format_t format = cairo_image_surface_get_format(sheet);
    const int32_t width = cairo_image_surface_get_width(sheet);
    const int32_t height = cairo_image_surface_get_height(sheet);
    // Only RGB24 is accepted, because packRgb reads each pixel as a 0x00RRGGBB word.
    if (format != CAIRO_FORMAT_RGB24 || width < 1 || height < 1) {
        result.Reason = Tr("no sheet to write");
        return result;
    }
    const SheetPageLayout page = LayoutSheetPage(paper);
    // The resolution comes from the pixel width over the surface's width in inches: 4276 pixels
    // across 181 mm, about 7.13 inches, is about 600 dpi. The caption is rendered at that density.
    const double dpi = width * kMmPerInch / page.surfaceWidthMm;

    // Flushed so any pending drawing reaches the pixel data before it is read directly.
    cairo_surface_flush(sheet);
    const uint8_t* pixels = cairo_image_surface_get_data(sheet);
    const auto stride = static_cast<size_t>(cairo_image_surface_get_stride(sheet));
    // Cairo keeps a pixel as one native 32-bit word 0x00RRGGBB.
    const RowPacker packRgb = [&](int32_t row, uint8_t* out) {
        const auto* in =
            reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(row) * stride);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = in[x];
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            out += 3;
        }
    };
    DeflateOptions options = kSheetDeflate;
    options.threads = DeflateThreadCount();  // one piece a thread
    const ZlibStream image =
        DeflateRowsInParallel(height, static_cast<size_t>(width) * 3, packRgb, options);
    if (!image.Ok) {
        result.Reason = Tr("cannot make the PDF: %1", image.Reason);
        return result;
    }

    // There is no caption image when the layout has no caption or the text is empty; a default
    // CaptionImage has no coverage, so no caption object or drawing is made.
    const CaptionImage captionImage = page.hasCaption && !caption.empty()
                                          ? RenderCaptionImage(page, caption, dpi)
                                          : CaptionImage{};
    ZlibStream captionStream;
    if (captionImage.coverage) {
        const uint8_t* coverage = cairo_image_surface_get_data(captionImage.coverage.get());
        const auto coverageStride =
            static_cast<size_t>(cairo_image_surface_get_stride(captionImage.coverage.get()));
        // A8 stores ink as 255 for full coverage, while DeviceGray shows 0 as black, so each byte
        // is inverted to give black text on white.
        const RowPacker packGrey = [&](int32_t row, uint8_t* out) {
            const uint8_t* in = coverage + static_cast<size_t>(row) * coverageStride;
            for (int32_t x = 0; x < captionImage.width; ++x)
                out[x] = static_cast<uint8_t>(255 - in[x]);
        };
        captionStream =
            DeflateRowsInParallel(captionImage.height, static_cast<size_t>(captionImage.width),
                                  packGrey, {.threads = 1, .level = 6});
        if (!captionStream.Ok) {
            result.Reason = Tr("cannot make the PDF: %1", captionStream.Reason);
            return result;
        }
    }

    // Sized for both image streams plus room for the dictionaries, so the file is built in one
    // buffer.
    PdfDocument doc(image.size + captionStream.size + 4096);
    const int32_t catalog = doc.NewObject();
    const int32_t pages = doc.NewObject();
    const int32_t pageObject = doc.NewObject();
    const int32_t contents = doc.NewObject();
    const int32_t sheetImage = doc.NewObject();
    // 0 means there is no caption object; it is tested before the caption is referenced or
    // written.
    const int32_t captionObject = captionImage.coverage ? doc.NewObject() : 0;
    const int32_t info = doc.NewObject();
    // An indirect reference in PDF form, always generation 0.
    const auto ref = [](int32_t number) { return std::to_string(number) + " 0 R"; };

    doc.BeginObject(catalog);
    doc.Write("<< /Type /Catalog /Pages " + ref(pages) + " >>\n");
    doc.EndObject();
    doc.BeginObject(pages);
    doc.Write("<< /Type /Pages /Kids [ " + ref(pageObject) + " ] /Count 1 >>\n");
    doc.EndObject();
    doc.BeginObject(pageObject);
    std::string xObjects = "/Sheet " + ref(sheetImage);
    if (captionObject != 0)
        xObjects += " /Caption " + ref(captionObject);
    // The MediaBox is the paper in points, with its origin at the bottom-left.
    doc.Write("<< /Type /Page /Parent " + ref(pages) + " /MediaBox [ 0 0 " +
              PdfNumber(page.pageWidthMm * kPointsPerMm) + " " +
              PdfNumber(page.pageHeightMm * kPointsPerMm) + " ] /Resources << /XObject << " +
              xObjects + " >> >> /Contents " + ref(contents) + " >>\n");
    doc.EndObject();
    doc.BeginObject(contents);
    const std::string drawing = PageContents(page, captionImage);
    // The content stream is written uncompressed, with no extra dictionary entries.
    doc.WriteStream("",
                    std::span(reinterpret_cast<const uint8_t*>(drawing.data()), drawing.size()));
    doc.EndObject();
    doc.BeginObject(sheetImage);
    doc.WriteStream(ImageEntries(width, height, "/DeviceRGB"), image.parts);
    doc.EndObject();
    if (captionObject != 0) {
        doc.BeginObject(captionObject);
        doc.WriteStream(ImageEntries(captionImage.width, captionImage.height, "/DeviceGray"),
                        captionStream.parts);
        doc.EndObject();
    }
    doc.BeginObject(info);
    doc.Write("<< /Title " + PdfTextString(Tr("Legend sheet")) + " /Creator " +
              PdfTextString("Marlo_Utility") + " >>\n");
    doc.EndObject();
    // Finish takes the catalog as the root and the info object; a null storage is reported as
    // running out of memory.
    PdfBytes file = doc.Finish(catalog, info);
    if (!file.storage) {
        result.Reason = Tr("cannot make the PDF: %1", Tr("out of memory"));
        return result;
    }
    result.storage = std::move(file.storage);
    result.size = file.size;
    result.Ok = true;
    return result;
}

}  // namespace marlo
