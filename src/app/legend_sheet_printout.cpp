#include "app/legend_sheet_printout.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <utility>

#include "model/design_units.h"
#include "properties/wx_user_text.h"
#include "sheet/sheet_drawer.h"
#include "sheet/true_size_sheet.h"

namespace marlo {
namespace {

// A page drawn as pixels for a DC that offers no Cairo context (not GTK's printer and memory
// DCs): never finer than this.
constexpr double kMostPixelsPerMmWithoutCairo = 300.0 / 25.4;

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// The DC's own Cairo context: the printer's (its user space the printer's pixels, from the
// paper's corner) or the graphics context of a memory DC (the preview's bitmap).
cairo_t* CairoContextOf(wxDC& dc) {
    if (auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext()))
        return cr;
#if wxUSE_CAIRO
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc != nullptr && gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer())
        return static_cast<cairo_t*>(gc->GetNativeContext());
#endif
    return nullptr;
}

// On a printer's page (a PDF or PostScript surface, whose origin is the paper's top-left corner)
// the DC's origin should be that corner: wx moves GTK's origin, the printable area's corner, back
// by the page setup's margins, but on a landscape page GTK has moved it by other margins than
// those (by 7.8 mm across on A4). The paper, widthPx x heightPx of the DC's units from (x, y), is
// moved to lie from the page's corner, turned as the DC turns it.
void PutPaperAtPageCorner(cairo_t* cr, double x, double y, double widthPx, double heightPx) {
    switch (cairo_surface_get_type(cairo_get_target(cr))) {
        case CAIRO_SURFACE_TYPE_PDF:
        case CAIRO_SURFACE_TYPE_PS:
            break;
        default:
            return;
    }
    double left = x;
    double top = y;
    cairo_user_to_device(cr, &left, &top);
    for (const auto& [dx, dy] : {std::pair{widthPx, 0.0}, {0.0, heightPx}, {widthPx, heightPx}}) {
        double deviceX = x + dx;
        double deviceY = y + dy;
        cairo_user_to_device(cr, &deviceX, &deviceY);
        left = std::min(left, deviceX);
        top = std::min(top, deviceY);
    }
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    matrix.x0 -= left;
    matrix.y0 -= top;
    cairo_set_matrix(cr, &matrix);
}

// The page drawn into an image, for a DC without Cairo.
wxBitmap PagePixels(const SheetPageLayout& page, std::span<const SheetContent> sheets,
                    double pixelsPerMm) {
    const int width = std::max(1, Round(page.pageWidthMm * pixelsPerMm));
    const int height = std::max(1, Round(page.pageHeightMm * pixelsPerMm));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return wxBitmap();
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_scale(cr, pixelsPerMm, pixelsPerMm);
    SheetDrawer drawer;
    drawer.DrawPage(cr, page, sheets);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    wxImage image(width, height, false);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = data + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, rgb += 3) {
            uint32_t p = 0;
            std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, 4);
            rgb[0] = static_cast<unsigned char>(p >> 16);
            rgb[1] = static_cast<unsigned char>(p >> 8);
            rgb[2] = static_cast<unsigned char>(p);
        }
    }
    cairo_surface_destroy(surface);
    return wxBitmap(image);
}

}  // namespace

LegendSheetPrintout::LegendSheetPrintout(const KeyTable& table, const KeyboardSettings& settings,
                                         std::string caption, std::string pictureFolder,
                                         int copiesPerPage)
    : wxPrintout(TrWx("Legend sheet")),
      Keys(table),
      Keyboard(settings),
      Caption(std::move(caption)),
      PictureFolder(std::move(pictureFolder)),
      CopiesPerPage(std::max(1, copiesPerPage)) {}

LegendSheetPrintout::Paper LegendSheetPrintout::CurrentPaper() const {
    Paper paper;
    int pageWidthPx = 0;
    int pageHeightPx = 0;
    GetPageSizePixels(&pageWidthPx, &pageHeightPx);
    int ppiX = 0;
    int ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    const wxRect rect = GetPaperRectPixels();
    if (pageWidthPx > 0 && ppiX > 0) {
        paper.widthMm = rect.width * kMmPerInch / ppiX;
        paper.heightMm = rect.height * kMmPerInch / ppiX;
    }
    wxDC* dc = GetDC();
    if (dc == nullptr || pageWidthPx <= 0 || ppiX <= 0)
        return paper;
    // A preview DC is smaller than the printer's page: printer pixels scale down to it.
    const double toDevice = static_cast<double>(dc->GetSize().GetWidth()) / pageWidthPx;
    paper.pixelsPerMm = ppiX / kMmPerInch * toDevice;
    // The paper may start left of and above the printable area's origin.
    paper.originX = rect.x * toDevice;
    paper.originY = rect.y * toDevice;
    return paper;
}

double LegendSheetPrintout::DevicePixelsPerMm() const {
    return CurrentPaper().pixelsPerMm;
}

void LegendSheetPrintout::LayOutPages() {
    Paper paper = CurrentPaper();
    if (!(paper.widthMm > 0.0 && paper.heightMm > 0.0)) {
        int widthMm = 0;
        int heightMm = 0;
        GetPageSizeMM(&widthMm, &heightMm);
        paper.widthMm = widthMm;
        paper.heightMm = heightMm;
    }
    if (!(paper.widthMm > 0.0 && paper.heightMm > 0.0)) {
        Pages.clear();
        return;
    }
    Pages = CopiesPerPage == 1
                ? std::vector<SheetPageLayout>{LayoutSheetPageOn(paper.widthMm, paper.heightMm)}
                : LayoutStackedPagesOn(paper.widthMm, paper.heightMm, CopiesPerPage);
}

void LegendSheetPrintout::OnPreparePrinting() {
    LayOutPages();
}

bool LegendSheetPrintout::HasPage(int page) {
    if (Pages.empty())
        LayOutPages();
    return page >= 1 && page <= PageCount();
}

void LegendSheetPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    if (Pages.empty())
        LayOutPages();
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = std::max(1, PageCount());
}

bool LegendSheetPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    const Paper paper = CurrentPaper();
    if (Pages.empty())
        LayOutPages();
    if (dc == nullptr || paper.pixelsPerMm <= 0.0 || page < 1 || page > PageCount())
        return false;
    const SheetPageLayout& layout = Pages[static_cast<size_t>(page - 1)];
    std::vector<SheetContent> sheets(layout.surfaces.size(),
                                     SheetContent{Keys, Keyboard, Caption, PictureFolder});
    if (!layout.surfaces.empty()) {
        const PlacedSurface& first = layout.surfaces.front();
        const auto x = [&](double mm) { return Round(paper.originX + mm * paper.pixelsPerMm); };
        const auto y = [&](double mm) { return Round(paper.originY + mm * paper.pixelsPerMm); };
        LastSurface = wxRect(
            wxPoint(x(first.leftMm), y(first.topMm)),
            wxPoint(x(first.leftMm + kSurfaceWidthMm) - 1, y(first.topMm + kSurfaceHeightMm) - 1));
    }

    if (cairo_t* cr = CairoContextOf(*dc)) {
        cairo_save(cr);
        PutPaperAtPageCorner(cr, paper.originX, paper.originY, paper.widthMm * paper.pixelsPerMm,
                             paper.heightMm * paper.pixelsPerMm);
        cairo_translate(cr, paper.originX, paper.originY);
        cairo_scale(cr, paper.pixelsPerMm, paper.pixelsPerMm);
        SheetDrawer drawer;
        drawer.DrawPage(cr, layout, sheets);
        cairo_restore(cr);
        return true;
    }
    const double pixelsPerMm = std::min(paper.pixelsPerMm, kMostPixelsPerMmWithoutCairo);
    const wxBitmap pixels = PagePixels(layout, sheets, pixelsPerMm);
    if (!pixels.IsOk())
        return false;
    const double scale = paper.pixelsPerMm / pixelsPerMm;
    dc->SetUserScale(scale, scale);
    dc->DrawBitmap(pixels, Round(paper.originX / scale), Round(paper.originY / scale));
    dc->SetUserScale(1.0, 1.0);
    return true;
}

}  // namespace marlo
