#pragma once

#include <wx/print.h>

#include <string>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "sheet/sheet_page.h"

namespace marlo {

// One page: the legend sheet at actual size (never fitted to the page), centred on the paper with
// crop marks and a caption, as the PDF export lays it out. One millimetre on the page is one
// millimetre on paper, found from the printer's resolution, whatever DC the framework hands over
// (printer, or a smaller preview DC).
class LegendSheetPrintout : public wxPrintout {
public:
    // Pictures are looked up from pictureFolder, the layout file's folder (picture_location.h).
    LegendSheetPrintout(const KeyTable& table, const KeyboardSettings& settings,
                        std::string caption, std::string pictureFolder = {});

    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnPrintPage(int page) override;

    // Device pixels per millimetre on the current DC; 0 before a page is set up.
    double DevicePixelsPerMm() const;
    // Where the surface was last drawn, in device pixels.
    wxRect LastSurfaceRect() const { return LastSurface; }

private:
    KeyTable Keys;
    KeyboardSettings Keyboard;
    std::string Caption;
    std::string PictureFolder;
    wxRect LastSurface;
};

}  // namespace marlo
