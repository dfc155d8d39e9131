#pragma once

#include <wx/print.h>

#include <string>
#include <vector>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "sheet/sheet_page.h"

namespace marlo {

// The legend sheet printed at actual size (never fitted to the page), drawn by the same page
// drawer as the PDF: one sheet centred on the paper with crop marks and a caption, or several
// copies one under another (as many a page as fit, further pages for the rest). One millimetre on
// the page is one millimetre on paper, found from the printer's resolution, whatever DC the
// framework hands over (printer, or a smaller preview DC at any zoom).
class LegendSheetPrintout : public wxPrintout {
public:
    // Pictures are looked up from pictureFolder, the layout file's folder (picture_location.h).
    LegendSheetPrintout(const KeyTable& table, const KeyboardSettings& settings,
                        std::string caption, std::string pictureFolder = {}, int copiesPerPage = 1);

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnPrintPage(int page) override;

    // Device pixels per millimetre on the current DC; 0 before a page is set up.
    double DevicePixelsPerMm() const;
    // Where the first surface was last drawn, in device pixels.
    wxRect LastSurfaceRect() const { return LastSurface; }
    int PageCount() const { return static_cast<int>(Pages.size()); }

private:
    // The paper in millimetres and where its top-left corner lies on the DC, in device pixels.
    struct Paper {
        double widthMm = 0.0;
        double heightMm = 0.0;
        double originX = 0.0;
        double originY = 0.0;
        double pixelsPerMm = 0.0;
    };
    Paper CurrentPaper() const;
    void LayOutPages();

    KeyTable Keys;
    KeyboardSettings Keyboard;
    std::string Caption;
    std::string PictureFolder;
    int CopiesPerPage;
    std::vector<SheetPageLayout> Pages;
    wxRect LastSurface;
};

}  // namespace marlo
