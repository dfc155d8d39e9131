// The true-size legend sheet from the window: PDF, SVG, true-size image, print and print preview.
#include <wx/datetime.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>
#include <wx/filename.h>
#include <wx/numdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include "app/display_pixel_format.h"
#include "app/legend_sheet_printout.h"
#include "app/main_window.h"
#include "app/window_fit.h"
#include "editing/file_commands.h"
#include "files/file_io.h"
#include "properties/wx_user_text.h"
#include "sheet/bitmap_file.h"
#include "sheet/legend_sheet_export.h"
#include "sheet/true_size_sheet.h"

namespace marlo {
namespace {

// Kept untranslated here and given to TrLine when logged, so both print and preview log the same
// line.
inline constexpr const char* kPrintFailLog = TrNoop("Print Legend Sheet Fail!");

// Landscape A4, as the PDF's default page; the dialog may change it.
wxPrintData& SheetPrintData() {
    // Built once on first call and shared by every print and preview; PrintSheet writes back the
    // settings of a completed print, so the next dialog opens with the paper and printer last
    // used.
    static wxPrintData data = [] {
        wxPrintData d;
        d.SetOrientation(wxLANDSCAPE);
        d.SetPaperId(wxPAPER_A4);
        return d;
    }();
    return data;
}

// One sheet lies across the page; several lie one under another on an upright page.
wxPrintData SheetPrintDataFor(int copiesPerPage) {
    // A copy, so turning the page leaves the shared settings alone: three copies per page give an
    // upright page, one gives a landscape page.
    wxPrintData data = SheetPrintData();
    data.SetOrientation(copiesPerPage > 1 ? wxPORTRAIT : wxLANDSCAPE);
    return data;
}

// Three surfaces with their captions fit one under another on A4 and Letter.
constexpr int kMostCopiesPerPage = 3;

// The export dialog's "Cut lines" check box.
class CutLinesChoice : public wxFileDialogCustomizeHook {
public:
    // The box starts with the last choice; the dialog calls AddCustomControls as it builds its
    // controls and TransferDataFromCustomControls when it is accepted, and Chosen then gives the
    // answer.
    explicit CutLinesChoice(bool chosen) : chosen_(chosen) {}
    void AddCustomControls(wxFileDialogCustomize& customizer) override {
        box_ = customizer.AddCheckBox(TrWx("Cut lines (red key outlines for cutting plotters)"));
        box_->SetValue(chosen_);
    }
    void TransferDataFromCustomControls() override { chosen_ = box_->GetValue(); }
    bool Chosen() const { return chosen_; }

private:
    bool chosen_;
    // Null until AddCustomControls runs; the box itself belongs to the dialog.
    wxFileDialogCheckBox* box_ = nullptr;
};

}  // namespace

// Joins the layout's name with today's date in ISO form, year-month-day, so each sheet carries the
// day it was made.
std::string CMarlo_UtilityDlg::SheetCaptionText() const {
    return SheetCaption(LayoutName, wxDateTime::Now().FormatISODate().utf8_string());
}

CommandResult CMarlo_UtilityDlg::ExportSheetFromDialog(SheetFormat format) {
    const bool pdf = format == SheetFormat::Pdf;
    // The hook's answer is stored only when a path comes back, so a cancelled dialog keeps the
    // previous choice.
    CutLinesChoice cutLines(SheetCutLines);
    const std::string path =
        AskForPath(this, pdf ? "PDF (*.pdf)|*.pdf" : "SVG (*.svg)|*.svg", pdf ? ".pdf" : ".svg",
                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT, LayoutFolder, {}, &cutLines);
    if (path.empty())
        return {};
    SheetCutLines = cutLines.Chosen();
    // A PDF puts the surface on A4 to print; an SVG is the surface itself, for a plotter or a
    // drawing program.
    const SheetContent sheets[] = {{Keys, Keyboard, SheetCaptionText(), PictureFolder()}};
    // A PDF gets A4 paper and an SVG the surface's own size; cut lines are the one option passed,
    // and WriteExportFile does the writing.
    return ExportCommandResult(ExportSheetDocument(path, format, sheets,
                                                   pdf ? SheetPaper::A4 : SheetPaper::Surface,
                                                   {.cutLines = SheetCutLines}, WriteExportFile));
}

CommandResult CMarlo_UtilityDlg::ExportPdfFromDialog() {
    return ExportSheetFromDialog(SheetFormat::Pdf);
}

CommandResult CMarlo_UtilityDlg::ExportSvgFromDialog() {
    return ExportSheetFromDialog(SheetFormat::Svg);
}

CommandResult CMarlo_UtilityDlg::ExportTrueSizeImageFromDialog() {
    const std::string path = AskForPath(
        this, TrNoop("True-size PNG (600 dpi) (*.png)|*.png|True-size BMP (600 dpi) (*.bmp)|*.bmp"),
        ".png", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, LayoutFolder);
    if (path.empty())
        return {};
    // The image's bits per pixel follow the display's depth; when no bitmap depth matches it, 0 is
    // passed on.
    const int bits = BitmapBitsForDisplayDepth(DisplayBitsPerPixel()).value_or(0);
    return ExportCommandResult(ExportTrueSizeSheet(Renderer, path, Keys, Keyboard, kDefaultSheetDpi,
                                                   bits, WriteExportFile));
}

CommandResult CMarlo_UtilityDlg::ChooseCopiesPerPage() {
    const long chosen = wxGetNumberFromUser(
        TrWx("Legend sheets printed one under another on each page\n(one lies across the page):"),
        TrWx("Copies per page:"), TrWx("Copies per Page"), SheetCopiesPerPage, 1,
        kMostCopiesPerPage, this);
    // wxGetNumberFromUser gives -1 on cancel or on a number outside 1 to 3, so only an accepted
    // number replaces the setting.
    if (chosen >= 1)
        SheetCopiesPerPage = static_cast<int>(chosen);
    return {};
}

CommandResult CMarlo_UtilityDlg::PrintSheet() {
    wxPrintDialogData dialogData(SheetPrintDataFor(SheetCopiesPerPage));
    wxPrinter printer(&dialogData);
    LegendSheetPrintout printout(Keys, Keyboard, SheetCaptionText(), PictureFolder(),
                                 SheetCopiesPerPage);
    // Only a completed print keeps its dialog's settings for next time; a cancel stays quiet, and
    // only wxPRINTER_ERROR logs a failure.
    if (printer.Print(this, &printout, true))
        SheetPrintData() = printer.GetPrintDialogData().GetPrintData();
    else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        return {.LogLines = {TrLine(kPrintFailLog)}};
    return {};
}

CommandResult CMarlo_UtilityDlg::PreviewSheet() {
    wxPrintDialogData dialogData(SheetPrintDataFor(SheetCopiesPerPage));
    const std::string caption = SheetCaptionText();
    // The preview owns both printouts, one for the screen and one for printing from the preview;
    // both get the same caption, so they show the same date.
    auto* preview = new wxPrintPreview(
        new LegendSheetPrintout(Keys, Keyboard, caption, PictureFolder(), SheetCopiesPerPage),
        new LegendSheetPrintout(Keys, Keyboard, caption, PictureFolder(), SheetCopiesPerPage),
        &dialogData);
    // No frame owns the preview yet, so it is deleted here, and its printouts with it.
    if (!preview->IsOk()) {
        delete preview;
        return {.LogLines = {TrLine(kPrintFailLog)}};
    }
    auto* frame = new wxPreviewFrame(preview, this, TrWx("Print Preview"), wxDefaultPosition,
                                     wxSize(1000, 700));
    frame->Centre(wxBOTH);
    frame->Initialize();
    // A screen smaller than the preview (1024 x 600) holds it whole.
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const wxSize size = frame->GetSize();
    // wxRect's right and bottom are the last pixels inside, so 1 is added for exclusive edges: a
    // 1024-wide area starting at 0 gives right 1024.
    const WindowBox box = FitToWorkArea(
        Rect{area.GetLeft(), area.GetTop(), area.GetRight() + 1, area.GetBottom() + 1},
        size.GetWidth(), size.GetHeight());
    // Only a frame larger than the work area is moved and shrunk; one that fits keeps its centred
    // place and size.
    if (box.Width < size.GetWidth() || box.Height < size.GetHeight())
        frame->SetSize(box.X, box.Y, box.Width, box.Height);
    frame->Show();
    return {};
}

}  // namespace marlo
