/*
 * Turns the renderer's legend sheet into PNG or bitmap bytes and hands them to a caller-supplied
 * writer, reporting any failure as a log line plus a reason.
 */
#include "canvas/legend_sheet_export.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include "canvas/bitmap_file.h"

namespace marlo {
namespace {

ExportResult Failure(std::string reason) {
    ExportResult result;
    // Every failure after the file name check carries the export-failed log line.
    result.LogLine = kExportBitmapFailLog;
    result.Reason = std::move(reason);
    return result;
}

cairo_status_t AppendToVector(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    // Cairo calls this once per chunk of encoded PNG data; each chunk is appended to the vector
    // and success is always reported.
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool IsPngName(const std::string& path) {
    static constexpr const char kSuffix[] = ".png";
    constexpr size_t kLength = sizeof(kSuffix) - 1;
    // A name shorter than ".png" cannot end in it; otherwise the last four characters are lowered
    // and compared, so "Sheet.PNG" matches while "png" does not.
    if (path.size() < kLength)
        return false;
    for (size_t i = 0; i < kLength; ++i) {
        const auto c = static_cast<unsigned char>(path[path.size() - kLength + i]);
        if (std::tolower(c) != kSuffix[i])
            return false;
    }
    return true;
}

ExportResult ExportLegendSheet(CanvasRenderer& renderer, const std::string& path,
                               const KeyTable& table, const KeyboardSettings& settings,
                               const Scale& scale, int bitsPerPixel, const SheetFileWriter& write) {
    if (path.empty()) {
        // An empty name sets only the reason; no log line is given.
        ExportResult result;
        result.Reason = "no file name";
        return result;
    }
    const bool png = IsPngName(path);
    // The bit depth is checked only for bitmaps; a PNG name ignores bitsPerPixel.
    if (!png && bitsPerPixel != 24 && bitsPerPixel != 32)
        return Failure("a display of " + std::to_string(bitsPerPixel) +
                       " bits per pixel has no bitmap format here; 24 or 32 are written");
    cairo_surface_t* sheet = renderer.RenderLegendSheet(table, settings, scale);
    if (sheet == nullptr)
        return Failure("the canvas has no area to draw");

    std::vector<uint8_t> bytes;
    if (png) {
        if (cairo_surface_write_to_png_stream(sheet, AppendToVector, &bytes) !=
            CAIRO_STATUS_SUCCESS)
            return Failure("cannot encode the PNG image");
    } else {
        BmpEncoding bmp = EncodeBmp(sheet, bitsPerPixel);
        if (!bmp.ok)
            return Failure(bmp.reason);
        bytes = std::move(bmp.bytes);
    }
    std::string reason;
    // The bytes are viewed as characters without copying; the view is valid only while bytes
    // lives.
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!write(path, contents, reason))
        return Failure(reason);
    ExportResult result;
    result.Ok = true;
    return result;
}

ExportResult ExportLegendSheet(const std::string& path, const KeyTable& table,
                               const KeyboardSettings& settings, const Scale& scale,
                               int bitsPerPixel, const SheetFileWriter& write) {
    // This renderer and its surface are destroyed on return, so nothing of the sheet outlives the
    // call.
    CanvasRenderer renderer;
    return ExportLegendSheet(renderer, path, table, settings, scale, bitsPerPixel, write);
}

}  // namespace marlo
