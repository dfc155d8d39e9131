// `marlo export`: the legend sheet as the window's Export Bitmap writes it, or at true size.
#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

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

// The highest --copies accepted; the error text names it too.
constexpr int kMaxCopies = 1000;

// The text must fill exactly three fields; a fourth conversion means trailing text. "800x600"
// gives 3 and passes, "800x600px" gives 4, "800" gives 1, and "800-600" fails on the separator.
std::optional<std::pair<int, int>> ParseClientSize(const std::string& text) {
    int w = 0;
    int h = 0;
    char x = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X'))
        return std::nullopt;
    // Each side from 1 to 16384 pixels.
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return std::nullopt;
    return std::make_pair(w, h);
}

// The whole text must be a number: for "300dpi" end stops at 'd' and it fails, and empty text
// fails as end never moves.
std::optional<double> ParseDpi(const std::string& text) {
    char* end = nullptr;
    const double dpi = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !IsSheetDpiInRange(dpi))
        return std::nullopt;
    return dpi;
}

// Base 10 and the whole text: "12abc", "0" and "-3" all fail.
std::optional<int> ParseCopies(const std::string& text) {
    char* end = nullptr;
    const long copies = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || copies < 1 || copies > kMaxCopies)
        return std::nullopt;
    return static_cast<int>(copies);
}

// The local date as YYYY-MM-DD; an empty string when GLib cannot make the time.
std::string TodayIsoDate() {
    // GLib's local time reads the time zone the same way on every system.
    GDateTime* now = g_date_time_new_now_local();
    if (now == nullptr)
        return std::string();
    gchar* text = g_date_time_format(now, "%Y-%m-%d");
    std::string date = text != nullptr ? text : "";
    g_free(text);
    g_date_time_unref(now);
    return date;
}

// The text after the last '/', or the whole path if there is none: "a/b/c.ckf" gives "c.ckf".
std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// --dpi D when given and in range; usage errors go to err.
std::optional<double> DpiOption(const CommandArgs& args, std::ostream& err, bool& bad) {
    const auto text = args.Value("--dpi");
    if (!text)
        return std::nullopt;
    const auto parsed = ParseDpi(*text);
    if (!parsed) {
        err << "marlo: " << Tr("--dpi wants a resolution from 50 to 1200, not '%1'", *text) << "\n";
        bad = true;
    }
    return parsed;
}

// The raster sheet at true size: the surface alone with its resolution in the file.
int ExportTrueSizeImage(const CommandArgs& args, int bpp, std::ostream& err) {
    bool bad = false;
    // The default applies only when --dpi is absent; a bad value ends the run with a usage error.
    const double dpi = DpiOption(args, err, bad).value_or(kDefaultSheetDpi);
    if (bad)
        return kExitUsage;
    const std::string& in = args.Positional[0];
    const std::string& out = args.Positional[1];
    // Loaded at the scale of the default 1150 x 698 client, the same size the window-style export
    // assumes without --client.
    LoadedLayout layout = LoadLayout(in, ComputeScale(1150, 698));
    if (!layout.Ok) {
        err << "marlo: " << layout.error << "\n";
        return kExitFailed;
    }
    layout.table.Selection.Clear();
    CanvasRenderer renderer;
    // Key pictures are looked up relative to the input layout's folder.
    renderer.Pictures().SetLayoutFolder(LayoutFolderOf(in));
    const ExportResult r = ExportTrueSizeSheet(renderer, out, layout.table, layout.settings, dpi,
                                               bpp, WriteExportFile);
    if (!r.Ok) {
        err << "marlo: " << out << ": " << r.Reason << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

// The vector sheet: every layout given, each --copies times, on the pages of a PDF or an SVG.
int ExportVectorSheets(const CommandArgs& args, SheetFormat format, std::ostream& err) {
    const bool svg = format == SheetFormat::Svg;
    SheetOptions options;
    options.cutLines = args.Has("--cut-lines");
    bool bad = false;
    options.maxPictureDpi = DpiOption(args, err, bad).value_or(kSheetPictureDpi);
    if (bad)
        return kExitUsage;
    // The default paper follows the format: an SVG is one surface, a PDF is A4 pages; --page
    // overrides either.
    SheetPaper paper = svg ? SheetPaper::Surface : SheetPaper::A4;
    if (const auto text = args.Value("--page")) {
        const auto parsed = ParseSheetPaper(*text);
        if (!parsed) {
            err << "marlo: " << Tr("--page is a4, letter or surface, not '%1'", *text) << "\n";
            return kExitUsage;
        }
        paper = *parsed;
    }
    int copies = 1;
    if (const auto text = args.Value("--copies")) {
        const auto parsed = ParseCopies(*text);
        if (!parsed) {
            err << "marlo: "
                << Tr("--copies wants a number from 1 to %1, not '%2'", kMaxCopies, *text) << "\n";
            return kExitUsage;
        }
        copies = *parsed;
    }
    // Every positional but the last is an input layout; the last is the output file.
    const std::vector<std::string> inputs(args.Positional.begin(), args.Positional.end() - 1);
    const std::string& out = args.Positional.back();
    // The number of sheets: three layouts with --copies 4 make 12.
    const auto count = static_cast<int>(inputs.size()) * copies;
    // Checked before any layout is loaded, so an SVG that needs more than one page fails at once
    // as a usage error.
    if (svg && PlanSheetPages(paper, count).size() > 1) {
        err << "marlo: "
            << Tr("an SVG holds one page, and %1 sheets need more; write a PDF, or put up to %2 "
                  "on one page with --page a4 or letter",
                  count, SurfacesPerStackedPage(SheetPaper::A4))
            << "\n";
        return kExitUsage;
    }

    // Loaded in order; the first failure ends the export before any file is written.
    std::vector<LoadedLayout> layouts;
    layouts.reserve(inputs.size());
    for (const std::string& in : inputs) {
        layouts.push_back(LoadLayout(in, ComputeScale(1150, 698)));
        if (!layouts.back().Ok) {
            err << "marlo: " << layouts.back().error << "\n";
            return kExitFailed;
        }
        layouts.back().table.Selection.Clear();
    }
    // Read once, so every caption carries the same date.
    const std::string date = TodayIsoDate();
    std::vector<SheetContent> sheets;
    sheets.reserve(static_cast<size_t>(count));
    // The copies of one layout stay together: A and B with --copies 2 give A, A, B, B.
    for (size_t i = 0; i < layouts.size(); ++i) {
        for (int copy = 0; copy < copies; ++copy)
            sheets.push_back(SheetContent{layouts[i].table, layouts[i].settings,
                                          SheetCaption(FileNameOf(inputs[i]), date),
                                          LayoutFolderOf(inputs[i])});
    }
    const ExportResult r =
        ExportSheetDocument(out, format, sheets, paper, options, WriteExportFile);
    if (!r.Ok) {
        err << "marlo: " << out << ": " << r.Reason << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

int RunExport(const CommandArgs& args, std::ostream&, std::ostream& err) {
    // The output is the last positional, and its name picks the format.
    const std::string& out = args.Positional.back();
    const bool pdf = IsPdfName(out);
    const bool svg = IsSvgName(out);
    const bool vector = pdf || svg;
    // --dpi with a raster name also asks for the true-size sheet.
    const bool trueSize = vector || args.Has("--dpi");
    // --client only sizes the window-style export, so it is refused with any true-size output.
    if (trueSize && args.Has("--client")) {
        err << "marlo: " << Tr("--client sets the window's export; the true-size sheet takes --dpi")
            << "\n";
        return kExitUsage;
    }
    // Page, cut-line and copy options, and more than one input, belong only to vector output.
    if (!vector) {
        for (const char* option : {"--page", "--cut-lines", "--copies"}) {
            if (args.Has(option)) {
                err << "marlo: " << Tr("%1 is for a PDF or SVG (OUT.pdf, OUT.svg)", option) << "\n";
                return kExitUsage;
            }
        }
        if (args.Positional.size() > 2) {
            err << "marlo: " << Tr("several layouts go into a PDF or SVG (OUT.pdf, OUT.svg)")
                << "\n";
            return kExitUsage;
        }
    }
    if (vector)
        return ExportVectorSheets(args, pdf ? SheetFormat::Pdf : SheetFormat::Svg, err);

    // The default client matches the size true-size and vector exports load at.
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
        // Only the exact texts "24" and "32" pass, so stoi below cannot fail.
        if (*text != "24" && *text != "32") {
            err << "marlo: " << Tr("--bpp is 24 or 32, not '%1'", *text) << "\n";
            return kExitUsage;
        }
        bpp = std::stoi(*text);
    }
    // Depth is checked before branching, so the true-size raster uses --bpp too.
    if (trueSize)
        return ExportTrueSizeImage(args, bpp, err);
    // The window-style export: the scale follows the client size, and the layout is loaded at that
    // scale.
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
