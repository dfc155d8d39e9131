// The true-size legend sheet from the window: PDF, true-size image, print and print preview.
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include "app/display_pixel_format.h"
#include "app/legend_sheet_printout.h"
#include "app/main_window.h"
#include "editing/file_commands.h"
#include "files/file_io.h"
#include "sheet/bitmap_file.h"
#include "sheet/legend_sheet_export.h"
#include "sheet/true_size_sheet.h"

namespace marlo {
namespace {

inline constexpr const char* kPrintFailLog = "Print Legend Sheet Fail!\r\n";

// Landscape A4, as the PDF's default page; the dialog may change it.
wxPrintData& SheetPrintData() {
    static wxPrintData data = [] {
        wxPrintData d;
        d.SetOrientation(wxLANDSCAPE);
        d.SetPaperId(wxPAPER_A4);
        return d;
    }();
    return data;
}

}  // namespace

std::string CMarlo_UtilityDlg::SheetCaptionText() const {
    return SheetCaption(LayoutName, wxDateTime::Now().FormatISODate().utf8_string());
}

CommandResult CMarlo_UtilityDlg::ExportPdfFromDialog() {
    const std::string path = AskForPath(this, "PDF (*.pdf)|*.pdf", ".pdf",
                                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, LayoutFolder);
    if (path.empty())
        return {};
    return ExportCommandResult(ExportSheetPdf(Renderer, path, Keys, Keyboard, kDefaultSheetDpi,
                                              SheetPaper::A4, SheetCaptionText(), WriteExportFile));
}

CommandResult CMarlo_UtilityDlg::ExportTrueSizeImageFromDialog() {
    const std::string path = AskForPath(
        this, "True-size PNG (600 dpi) (*.png)|*.png|True-size BMP (600 dpi) (*.bmp)|*.bmp", ".png",
        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, LayoutFolder);
    if (path.empty())
        return {};
    const int bits = BitmapBitsForDisplayDepth(DisplayBitsPerPixel()).value_or(0);
    return ExportCommandResult(ExportTrueSizeSheet(Renderer, path, Keys, Keyboard, kDefaultSheetDpi,
                                                   bits, WriteExportFile));
}

CommandResult CMarlo_UtilityDlg::PrintSheet() {
    wxPrintDialogData dialogData(SheetPrintData());
    wxPrinter printer(&dialogData);
    LegendSheetPrintout printout(Keys, Keyboard, SheetCaptionText(), PictureFolder());
    if (printer.Print(this, &printout, true))
        SheetPrintData() = printer.GetPrintDialogData().GetPrintData();
    else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        return {.LogLines = {kPrintFailLog}};
    return {};
}

CommandResult CMarlo_UtilityDlg::PreviewSheet() {
    wxPrintDialogData dialogData(SheetPrintData());
    auto* preview = new wxPrintPreview(
        new LegendSheetPrintout(Keys, Keyboard, SheetCaptionText(), PictureFolder()),
        new LegendSheetPrintout(Keys, Keyboard, SheetCaptionText(), PictureFolder()), &dialogData);
    if (!preview->IsOk()) {
        delete preview;
        return {.LogLines = {kPrintFailLog}};
    }
    auto* frame =
        new wxPreviewFrame(preview, this, "Print Preview", wxDefaultPosition, wxSize(1000, 700));
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show();
    return {};
}

}  // namespace marlo
