/*
 * Turns a rendered sheet into file bytes, hands them to the caller's writer and reports the
 * outcome as an ExportResult carrying a log line and a reason. Both raster exports take the same
 * path. An empty name or a bitmap depth other than 24 or 32 is refused before anything is drawn.
 * Otherwise the sheet is rendered, encoded as PNG or bitmap according to the file's suffix, and
 * passed to the writer. The document export instead plans pages for its sheets and writes a PDF or
 * SVG file, using that format's log texts.
 */
#include "sheet/legend_sheet_export.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sheet/bitmap_file.h"
#include "sheet/png_file.h"
#include "sheet/true_size_sheet.h"

namespace marlo {
namespace {

// Ok stays false. The log line is the format's fail text, and the reason is kept apart so that
// ExportLogLines can show it as a second line.
ExportResult Failure(std::string reason, const char* logText = kExportBitmapFailLog) {
    ExportResult result;
    result.LogLine = TrLine(logText);
    result.Reason = std::move(reason);
    return result;
}

// A success carries no reason; the path fills the %1 of the log text.
ExportResult Success(const std::string& path, const char* logText = kExportBitmapSuccessLog) {
    ExportResult result;
    result.Ok = true;
    result.LogLine = TrLine(logText, path);
    return result;
}

// Only the reason is set. With LogLine empty, ExportLogLines returns no lines, so a cancelled
// dialog logs nothing.
ExportResult NoFileName() {
    ExportResult result;
    result.Reason = Tr("no file name");
    return result;
}

// Only the path's characters are lowered, so the suffix must be passed in lower case. "Sheet.PNG"
// matches ".png" because its last four bytes lower to ".png". A path shorter than the suffix never
// matches.
bool EndsWithNoCase(const std::string& path, std::string_view suffix) {
    if (path.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        // Casting to unsigned char keeps std::tolower defined for bytes above 127.
        const auto c = static_cast<unsigned char>(path[path.size() - suffix.size() + i]);
        if (std::tolower(c) != suffix[i])
            return false;
    }
    return true;
}

// The image as the file's name asks: PNG or a Windows bitmap of bitsPerPixel, with the resolution
// when pixelsPerMetre is above 0.
ExportResult EncodeAndWrite(cairo_surface_t* sheet, const std::string& path, int bitsPerPixel,
                            int32_t pixelsPerMetre, const SheetFileWriter& write) {
    // Both encodings are declared outside the branches because bytes points into whichever one
    // ran, and it must stay alive through the write below.
    std::optional<std::vector<uint8_t>> png;
    BmpEncoding bmp;
    std::span<const uint8_t> bytes;
    // The format is chosen by the name alone: any name not ending in ".png" becomes a bitmap,
    // whatever its suffix.
    if (IsPngName(path)) {
        png = EncodePng(sheet, pixelsPerMetre);
        if (!png)
            return Failure(Tr("cannot encode the PNG image"));
        bytes = *png;
    } else {
        bmp = EncodeBmp(sheet, bitsPerPixel, pixelsPerMetre);
        if (!bmp.Ok)
            return Failure(bmp.Reason);
        bytes = bmp.Bytes();
    }
    std::string reason;
    // The encoded bytes are viewed as characters for the writer, with no copy.
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!write(path, contents, reason))
        return Failure(reason);
    return Success(path);
}

// Checked before rendering, so a refused depth costs no drawing. PNG ignores the depth: 16 bits
// with "a.png" passes, while 16 bits with "a.bmp" fails.
std::optional<ExportResult> RefusedBitmapDepth(const std::string& path, int bitsPerPixel) {
    if (IsPngName(path) || bitsPerPixel == 24 || bitsPerPixel == 32)
        return std::nullopt;
    return Failure(
        Tr("a display of %1 bits per pixel has no bitmap format here; 24 or 32 are "
           "written",
           bitsPerPixel));
}

}  // namespace

std::vector<std::string> ExportLogLines(const ExportResult& result) {
    std::vector<std::string> lines;
    if (result.LogLine.empty())
        return lines;
    lines.push_back(result.LogLine);
    // The reason gets its CR LF here; LogLine is pushed as TrLine made it.
    if (!result.Ok && !result.Reason.empty())
        lines.push_back(result.Reason + "\r\n");
    return lines;
}

bool IsPngName(const std::string& path) {
    return EndsWithNoCase(path, ".png");
}

bool IsPdfName(const std::string& path) {
    return EndsWithNoCase(path, ".pdf");
}

bool IsSvgName(const std::string& path) {
    return EndsWithNoCase(path, ".svg");
}

ExportResult ExportLegendSheet(CanvasRenderer& renderer, const std::string& path,
                               const KeyTable& table, const KeyboardSettings& settings,
                               const Scale& scale, int bitsPerPixel, const SheetFileWriter& write) {
    // The checks run in order: the name, then the depth, and only then the rendering.
    if (path.empty())
        return NoFileName();
    if (auto refused = RefusedBitmapDepth(path, bitsPerPixel))
        return *refused;
    cairo_surface_t* sheet = renderer.RenderLegendSheet(table, settings, scale);
    if (sheet == nullptr)
        return Failure(Tr("the canvas has no area to draw"));
    // A pixelsPerMetre of 0 leaves the resolution out of the file.
    return EncodeAndWrite(sheet, path, bitsPerPixel, 0, write);
}

ExportResult ExportTrueSizeSheet(CanvasRenderer& renderer, const std::string& path,
                                 const KeyTable& table, const KeyboardSettings& settings,
                                 double dpi, int bitsPerPixel, const SheetFileWriter& write) {
    if (path.empty())
        return NoFileName();
    if (auto refused = RefusedBitmapDepth(path, bitsPerPixel))
        return *refused;
    const TrueSizeSheet sheet = RenderTrueSizeSheet(renderer, table, settings, dpi);
    if (!sheet.surface)
        return Failure(sheet.reason);
    // The resolution follows the dpi: 600 dpi gives round(600 / 0.0254) = 23622 pixels per metre.
    return EncodeAndWrite(sheet.surface.get(), path, bitsPerPixel, PixelsPerMetre(dpi), write);
}

ExportResult ExportSheetDocument(const std::string& path, SheetFormat format,
                                 std::span<const SheetContent> sheets, SheetPaper paper,
                                 const SheetOptions& options, const SheetFileWriter& write) {
    // The fail text is chosen up front so that every failure after the name check carries the
    // format's line. Any format other than Pdf uses the SVG texts.
    const bool pdf = format == SheetFormat::Pdf;
    const char* failLog = pdf ? kExportPdfFailLog : kExportSvgFailLog;
    if (path.empty())
        return NoFileName();
    if (sheets.empty())
        return Failure(Tr("no layout to draw"), failLog);
    // The sheet count is clamped before the cast to int, so a span longer than INT32_MAX cannot
    // wrap to a negative count.
    const std::vector<SheetPageLayout> pages =
        PlanSheetPages(paper, static_cast<int>(std::min<size_t>(sheets.size(), INT32_MAX)));
    const SheetDocument document = WriteSheetDocument(format, pages, sheets, options);
    if (!document.Ok)
        return Failure(document.Reason, failLog);
    std::string reason;
    if (!write(path, document.Bytes, reason))
        return Failure(reason, failLog);
    return Success(path, pdf ? kExportPdfSuccessLog : kExportSvgSuccessLog);
}

ExportResult ExportLegendSheet(const std::string& path, const KeyTable& table,
                               const KeyboardSettings& settings, const Scale& scale,
                               int bitsPerPixel, const SheetFileWriter& write) {
    // The renderer lives only for this call, so the surface it rendered goes with it.
    CanvasRenderer renderer;
    return ExportLegendSheet(renderer, path, table, settings, scale, bitsPerPixel, write);
}

}  // namespace marlo
