#pragma once

#include <string>

#include "canvas/canvas_renderer.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

inline constexpr const char* kExportBitmapFailLog = "Export Bitmap Fail!\r\n";

struct ExportResult {
    bool ok = false;
    std::string logLine;  // for the message log; empty on success
    std::string reason;   // why it failed, for the command line and the log's tooltip
};

// Renders the legend sheet (framed background, keys without handles, overlap marks; never grid,
// rulers or outline) and writes it to path: a Windows bitmap of bitsPerPixel (24 or 32, see
// BitmapBitsForDisplayDepth), or a PNG when the name ends in ".png". Written through a temporary
// file and a rename, so a failure leaves any previous file whole.
//
//   ExportResult r = ExportLegendSheet(renderer, path, table, settings, scale, 32);
//   if (!r.logLine.empty()) AppendLog(r.logLine);
//
// The table is not changed: the window calls ClearUsedSelectionMarks itself and redraws afterwards.
// The renderer's surface then holds the legend sheet until the next RenderCanvas.
ExportResult ExportLegendSheet(CanvasRenderer& renderer, const std::string& path,
                               const KeyTable& table, const KeyboardSettings& settings,
                               const Scale& scale, int bitsPerPixel);

// The same with a renderer of its own.
ExportResult ExportLegendSheet(const std::string& path, const KeyTable& table,
                               const KeyboardSettings& settings, const Scale& scale,
                               int bitsPerPixel);

// True when the name ends in ".png", in any case.
bool IsPngName(const std::string& path);

}  // namespace marlo
