// `marlo export`: the legend sheet as the window's Export Bitmap writes it.
#include <cstdio>
#include <optional>
#include <ostream>
#include <utility>

#include "canvas/bitmap_file.h"
#include "canvas/legend_sheet_export.h"
#include "cli/layout_io.h"
#include "cli/marlo_tool.h"
#include "cli/tool_commands.h"
#include "files/file_io.h"
#include "model/geometry.h"

namespace marlo {
namespace {

std::optional<std::pair<int, int>> ParseClientSize(const std::string& text) {
    int w = 0;
    int h = 0;
    char x = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X'))
        return std::nullopt;
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return std::nullopt;
    return std::make_pair(w, h);
}

}  // namespace

int RunExport(const CommandArgs& args, std::ostream&, std::ostream& err) {
    std::pair<int, int> client{1150, 698};
    if (const auto text = args.Value("--client")) {
        const auto parsed = ParseClientSize(*text);
        if (!parsed) {
            err << "marlo: --client wants WIDTHxHEIGHT in pixels (1..16384), not '" << *text
                << "'\n";
            return kExitUsage;
        }
        client = *parsed;
    }
    int bpp = 32;
    if (const auto text = args.Value("--bpp")) {
        if (*text != "24" && *text != "32") {
            err << "marlo: --bpp is 24 or 32, not '" << *text << "'\n";
            return kExitUsage;
        }
        bpp = std::stoi(*text);
    }
    const Scale scale = ComputeScale(client.first, client.second);
    LoadedLayout layout = LoadLayout(args.Positional[0], scale);
    if (!layout.ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    const ExportResult r = ExportLegendSheet(args.Positional[1], layout.table, layout.settings,
                                             scale, bpp, WriteFileAtomically);
    if (!r.Ok) {
        err << "marlo: " << args.Positional[1] << ": " << r.Reason << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace marlo
