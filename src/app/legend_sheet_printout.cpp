#include "app/legend_sheet_printout.h"

#include <wx/dc.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pictures/picture_cache.h"
#include "render/canvas_renderer.h"
#include "sheet/true_size_sheet.h"

namespace marlo {
namespace {

// The sheet's pixels as a wx bitmap.
wxBitmap SheetBitmap(const TrueSizeSheet& sheet) {
    wxImage image(sheet.width, sheet.height, false);
    cairo_surface_t* surface = sheet.surface.get();
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* rgb = image.GetData();
    for (int32_t y = 0; y < sheet.height; ++y) {
        const uint8_t* row = data + static_cast<ptrdiff_t>(y) * stride;
        for (int32_t x = 0; x < sheet.width; ++x, rgb += 3) {
            uint32_t p = 0;
            std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, 4);
            rgb[0] = static_cast<unsigned char>(p >> 16);
            rgb[1] = static_cast<unsigned char>(p >> 8);
            rgb[2] = static_cast<unsigned char>(p);
        }
    }
    return wxBitmap(image);
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

LegendSheetPrintout::LegendSheetPrintout(const KeyTable& table, const KeyboardSettings& settings,
                                         std::string caption, std::string pictureFolder)
    : wxPrintout("Legend sheet"),
      Keys(table),
      Keyboard(settings),
      Caption(std::move(caption)),
      PictureFolder(std::move(pictureFolder)) {}

void LegendSheetPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

double LegendSheetPrintout::DevicePixelsPerMm() const {
    wxDC* dc = GetDC();
    int pageWidthPx = 0;
    int pageHeightPx = 0;
    GetPageSizePixels(&pageWidthPx, &pageHeightPx);
    int ppiX = 0;
    int ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    if (dc == nullptr || pageWidthPx <= 0 || ppiX <= 0)
        return 0.0;
    // A preview DC is smaller than the printer's page: scale printer pixels down to it.
    const double toDevice = static_cast<double>(dc->GetSize().GetWidth()) / pageWidthPx;
    return ppiX / kMmPerInch * toDevice;
}

bool LegendSheetPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    const double pxPerMm = DevicePixelsPerMm();
    if (page != 1 || dc == nullptr || pxPerMm <= 0.0)
        return false;
    int pageWidthPx = 0;
    int pageHeightPx = 0;
    GetPageSizePixels(&pageWidthPx, &pageHeightPx);
    const double toDevice = static_cast<double>(dc->GetSize().GetWidth()) / pageWidthPx;
    // The paper may start left of and above the printable area's origin.
    const wxRect paper = GetPaperRectPixels();
    const double originX = paper.x * toDevice;
    const double originY = paper.y * toDevice;
    const SheetPageLayout layout =
        LayoutSheetPageOn(paper.width * toDevice / pxPerMm, paper.height * toDevice / pxPerMm);
    const auto x = [&](double mm) { return Round(originX + mm * pxPerMm); };
    const auto y = [&](double mm) { return Round(originY + mm * pxPerMm); };

    // The sheet at the device's resolution, within what the renderer draws well.
    const double dpi = std::clamp(pxPerMm * kMmPerInch, 150.0, kDefaultSheetDpi);
    CanvasRenderer renderer;
    renderer.Pictures().SetLayoutFolder(PictureFolder);
    const TrueSizeSheet sheet = RenderTrueSizeSheet(renderer, Keys, Keyboard, dpi);
    if (!sheet.surface)
        return false;
    LastSurface = wxRect(wxPoint(x(layout.surfaceLeftMm), y(layout.surfaceTopMm)),
                         wxPoint(x(layout.surfaceLeftMm + layout.surfaceWidthMm) - 1,
                                 y(layout.surfaceTopMm + layout.surfaceHeightMm) - 1));
    const double scaleX = static_cast<double>(LastSurface.width) / sheet.width;
    const double scaleY = static_cast<double>(LastSurface.height) / sheet.height;
    dc->SetUserScale(scaleX, scaleY);
    dc->DrawBitmap(SheetBitmap(sheet), Round(LastSurface.x / scaleX),
                   Round(LastSurface.y / scaleY));
    dc->SetUserScale(1.0, 1.0);

    const int markWidth = std::max(1, Round(kCropMarkWidthPt / kPointsPerMm * pxPerMm));
    dc->SetPen(wxPen(*wxBLACK, markWidth));
    for (const MmLine& mark : layout.cropMarks)
        dc->DrawLine(x(mark.x1), y(mark.y1), x(mark.x2), y(mark.y2));
    if (layout.hasCaption) {
        wxFont font(wxFontInfo().Family(wxFONTFAMILY_SWISS));
        font.SetPixelSize(wxSize(0, std::max(1, Round(kCaptionSizePt / kPointsPerMm * pxPerMm))));
        dc->SetFont(font);
        dc->SetTextForeground(*wxBLACK);
        dc->DrawText(wxString::FromUTF8(Caption), x(layout.captionLeftMm), y(layout.captionTopMm));
    }
    return true;
}

}  // namespace marlo
