// `marlo export`: the legend sheet as the window's Export Bitmap writes it, or at true size.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <utility>

#include "cli/layout_io.h"
#include "cli/marlo_tool.h"
#include "cli/tool_commands.h"
#include "files/file_io.h"
#include "model/geometry.h"
#include "model/user_text.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_location.h"
#include "render/canvas_renderer.h"
#include "sheet/bitmap_file.h"
#include "sheet/legend_sheet_export.h"
#include "sheet/true_size_sheet.h"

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

std::optional<double> ParseDpi(const std::string& text) {
    char* end = nullptr;
    const double dpi = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !IsSheetDpiInRange(dpi))
        return std::nullopt;
    return dpi;
}

std::string TodayIsoDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// The sheet at true size: a PDF page, or a raster file with its resolution.
int ExportTrueSize(const CommandArgs& args, bool pdf, int bpp, std::ostream& err) {
    double dpi = kDefaultSheetDpi;
    if (const auto text = args.Value("--dpi")) {
        const auto parsed = ParseDpi(*text);
        if (!parsed) {
            err << "marlo: " << Tr("--dpi wants a resolution from 50 to 1200, not '%1'", *text)
                << "\n";
            return kExitUsage;
        }
        dpi = *parsed;
    }
    SheetPaper paper = SheetPaper::A4;
    if (const auto text = args.Value("--page")) {
        const auto parsed = ParseSheetPaper(*text);
        if (!parsed) {
            err << "marlo: " << Tr("--page is a4, letter or surface, not '%1'", *text) << "\n";
            return kExitUsage;
        }
        paper = *parsed;
    }
    const std::string& in = args.Positional[0];
    const std::string& out = args.Positional[1];
    LoadedLayout layout = LoadLayout(in, ComputeScale(1150, 698));
    if (!layout.Ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    SelectKey(layout.table, -1);
    CanvasRenderer renderer;
    renderer.Pictures().SetLayoutFolder(LayoutFolderOf(in));
    const size_t slash = in.find_last_of('/');
    const std::string caption =
        SheetCaption(slash == std::string::npos ? in : in.substr(slash + 1), TodayIsoDate());
    const ExportResult r = pdf ? ExportSheetPdf(renderer, out, layout.table, layout.settings, dpi,
                                                paper, caption, WriteExportFile)
                               : ExportTrueSizeSheet(renderer, out, layout.table, layout.settings,
                                                     dpi, bpp, WriteExportFile);
    if (!r.Ok) {
        err << "marlo: " << out << ": " << r.Reason << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

int RunExport(const CommandArgs& args, std::ostream&, std::ostream& err) {
    const bool pdf = IsPdfName(args.Positional[1]);
    const bool trueSize = pdf || args.Has("--dpi");
    if (trueSize && args.Has("--client")) {
        err << "marlo: " << Tr("--client sets the window's export; the true-size sheet takes --dpi")
            << "\n";
        return kExitUsage;
    }
    if (args.Has("--page") && !pdf) {
        err << "marlo: " << Tr("--page is for a PDF (OUT.pdf)") << "\n";
        return kExitUsage;
    }
    std::pair<int, int> client{1150, 698};
    if (const auto text = args.Value("--client")) {
        const auto parsed = ParseClientSize(*text);
        if (!parsed) {
            err << "marlo: "
                << Tr("--client wants WIDTHxHEIGHT in pixels (1..16384), not '%1'", *text) << "\n";
            return kExitUsage;
        }
        client = *parsed;
    }
    int bpp = 32;
    if (const auto text = args.Value("--bpp")) {
        if (*text != "24" && *text != "32") {
            err << "marlo: " << Tr("--bpp is 24 or 32, not '%1'", *text) << "\n";
            return kExitUsage;
        }
        bpp = std::stoi(*text);
    }
    if (trueSize)
        return ExportTrueSize(args, pdf, bpp, err);
    const Scale scale = ComputeScale(client.first, client.second);
    LoadedLayout layout = LoadLayout(args.Positional[0], scale);
    if (!layout.Ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    CanvasRenderer renderer;
    renderer.Pictures().SetLayoutFolder(LayoutFolderOf(args.Positional[0]));
    const ExportResult r = ExportLegendSheet(renderer, args.Positional[1], layout.table,
                                             layout.settings, scale, bpp, WriteExportFile);
    if (!r.Ok) {
        err << "marlo: " << args.Positional[1] << ": " << r.Reason << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace marlo
