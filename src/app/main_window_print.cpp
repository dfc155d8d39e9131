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

void CMarlo_UtilityDlg::ExportPdf(const std::string& path) {
    const SheetContent sheets[] = {{Keys, Keyboard, SheetCaptionText()}};
    CarryOut(ExportCommandResult(ExportSheetDocument(path, SheetFormat::Pdf, sheets,
                                                     SheetPaper::A4, {}, WriteExportFile)));
}

void CMarlo_UtilityDlg::ExportTrueSizeImage(const std::string& path) {
    const int bits = BitmapBitsForDisplayDepth(DisplayBitsPerPixel()).value_or(0);
    CarryOut(ExportCommandResult(ExportTrueSizeSheet(Renderer, path, Keys, Keyboard,
                                                     kDefaultSheetDpi, bits, WriteExportFile)));
}

void CMarlo_UtilityDlg::OnExportPdf(wxCommandEvent&) {
    RunCommand([this] {
        const std::string path = AskForPath(this, "PDF (*.pdf)|*.pdf", ".pdf",
                                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT, LayoutFolder);
        if (!path.empty())
            ExportPdf(path);
        return CommandResult{};
    });
}

void CMarlo_UtilityDlg::OnExportTrueSizeImage(wxCommandEvent&) {
    RunCommand([this] {
        const std::string path = AskForPath(
            this, "True-size PNG (600 dpi) (*.png)|*.png|True-size BMP (600 dpi) (*.bmp)|*.bmp",
            ".png", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, LayoutFolder);
        if (!path.empty())
            ExportTrueSizeImage(path);
        return CommandResult{};
    });
}

void CMarlo_UtilityDlg::OnPrintSheet(wxCommandEvent&) {
    CommitPendingEdit();  // what prints is what the grid shows
    wxPrintDialogData dialogData(SheetPrintData());
    wxPrinter printer(&dialogData);
    LegendSheetPrintout printout(Keys, Keyboard, SheetCaptionText());
    if (printer.Print(this, &printout, true)) {
        SheetPrintData() = printer.GetPrintDialogData().GetPrintData();
    } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        CommandResult failed;
        failed.LogLines.push_back(kPrintFailLog);
        CarryOut(failed);
    }
}

void CMarlo_UtilityDlg::OnPrintPreview(wxCommandEvent&) {
    CommitPendingEdit();
    wxPrintDialogData dialogData(SheetPrintData());
    auto* preview = new wxPrintPreview(new LegendSheetPrintout(Keys, Keyboard, SheetCaptionText()),
                                       new LegendSheetPrintout(Keys, Keyboard, SheetCaptionText()),
                                       &dialogData);
    if (!preview->IsOk()) {
        delete preview;
        CommandResult failed;
        failed.LogLines.push_back(kPrintFailLog);
        CarryOut(failed);
        return;
    }
    auto* frame =
        new wxPreviewFrame(preview, this, "Print Preview", wxDefaultPosition, wxSize(1000, 700));
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show();
}

}  // namespace marlo
