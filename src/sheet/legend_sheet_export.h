#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"
#include "model/user_text.h"
#include "render/canvas_renderer.h"
#include "sheet/sheet_document.h"
#include "sheet/sheet_drawer.h"
#include "sheet/sheet_page.h"

namespace marlo {

// Log texts, each logged as TrLine(text); a success names the file: "Export PDF Success! Saved
// as /home/ann/till.pdf".
inline constexpr const char* kExportBitmapFailLog = TrNoop("Export Bitmap Fail!");
inline constexpr const char* kExportPdfFailLog = TrNoop("Export PDF Fail!");
inline constexpr const char* kExportSvgFailLog = TrNoop("Export SVG Fail!");
inline constexpr const char* kExportBitmapSuccessLog = TrNoop("Export Bitmap Success! Saved as %1");
inline constexpr const char* kExportPdfSuccessLog = TrNoop("Export PDF Success! Saved as %1");
inline constexpr const char* kExportSvgSuccessLog = TrNoop("Export SVG Success! Saved as %1");

struct ExportResult {
    bool Ok = false;
    // For the message log: the success line naming the file, or the failure line; empty when
    // there was no file name (a cancelled dialog).
    std::string LogLine;
    std::string Reason;  // why it failed, for the command line and the log's second line
};

// What the window's log shows after an export: LogLine, and after a failure a second line with
// the reason, as a Save shows it. Each ends in CR LF.
std::vector<std::string> ExportLogLines(const ExportResult& result);

// Puts the encoded sheet into the file; false with the reason when it cannot. The programs pass
// WriteExportFile (temporary file and rename, so a failure leaves any previous file whole).
using SheetFileWriter =
    std::function<bool(const std::string& path, std::string_view bytes, std::string& reason)>;

// Renders the legend sheet (framed background, keys without handles, overlap marks; never grid,
// rulers or outline) and writes it to path through write: a Windows bitmap of bitsPerPixel (24 or
// 32, see BitmapBitsForDisplayDepth), or a PNG when the name ends in ".png".
//
//   ExportResult r = ExportLegendSheet(renderer, path, table, settings, scale, 32,
//                                      WriteExportFile);
//   if (!r.LogLine.empty()) AppendLog(r.LogLine);
//
// The table is not changed: the window calls HideSelectionMarks itself and redraws afterwards.
// The renderer's surface then holds the legend sheet until the next RenderCanvas.
ExportResult ExportLegendSheet(CanvasRenderer& renderer, const std::string& path,
                               const KeyTable& table, const KeyboardSettings& settings,
                               const Scale& scale, int bitsPerPixel, const SheetFileWriter& write);

// The same with a renderer of its own.
ExportResult ExportLegendSheet(const std::string& path, const KeyTable& table,
                               const KeyboardSettings& settings, const Scale& scale,
                               int bitsPerPixel, const SheetFileWriter& write);

// The touch surface alone (no margins) drawn at dpi (see RenderTrueSizeSheet) and written as
// ExportLegendSheet writes, with the resolution in the file: biXPelsPerMeter and biYPelsPerMeter
// of a bitmap, a pHYs chunk of a PNG, both round(dpi / 0.0254).
ExportResult ExportTrueSizeSheet(CanvasRenderer& renderer, const std::string& path,
                                 const KeyTable& table, const KeyboardSettings& settings,
                                 double dpi, int bitsPerPixel, const SheetFileWriter& write);

// The sheets at true size, drawn as vectors into a PDF or an SVG file: one sheet on the paper
// (LayoutSheetPage), several one under another on portrait pages (LayoutStackedPages), in the
// order given. A failure carries the format's Fail line: kExportPdfFailLog or kExportSvgFailLog.
//
//   const SheetContent sheets[] = {{table, settings, caption}};
//   ExportResult r = ExportSheetDocument(path, SheetFormat::Pdf, sheets, SheetPaper::A4,
//                                        {.cutLines = true}, WriteExportFile);
ExportResult ExportSheetDocument(const std::string& path, SheetFormat format,
                                 std::span<const SheetContent> sheets, SheetPaper paper,
                                 const SheetOptions& options, const SheetFileWriter& write);

// True when the name ends in ".png", in any case.
bool IsPngName(const std::string& path);
bool IsPdfName(const std::string& path);
bool IsSvgName(const std::string& path);

}  // namespace marlo
