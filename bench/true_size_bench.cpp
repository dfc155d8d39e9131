// The true-size legend sheet: the raster sheet at print resolutions, the vector PDF and SVG
// documents, and `marlo export` to PDF as a whole process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/layout_file.h"
#include "model/geometry.h"
#include "render/canvas_renderer.h"
#include "sheet/sheet_document.h"
#include "sheet/true_size_sheet.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;

// A folder with sixty 256 x 256 key pictures and a layout file using them, made once.
struct PicturedLayout {
    fs::path folder;
    KeyTable table;
    KeyboardSettings settings;
    std::string layoutPath;

    PicturedLayout() {
        folder = fs::temp_directory_path() / ("marlo_true_size_bench_" + std::to_string(getpid()));
        fs::create_directories(folder);
        const Scale scale = ComputeScale(1150, 698);
        ResetKeyTable(table, scale);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 256, 256);
            cairo_t* cr = cairo_create(s);
            cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 256, 256);
            cairo_pattern_add_color_stop_rgb(gradient, 0, slot / 60.0, 0.3, 0.8);
            cairo_pattern_add_color_stop_rgb(gradient, 1, 0.9, slot / 60.0, 0.1);
            cairo_set_source(cr, gradient);
            cairo_paint(cr);
            cairo_pattern_destroy(gradient);
            cairo_destroy(cr);
            const std::string picture = (folder / ("key" + std::to_string(slot) + ".png")).string();
            cairo_surface_write_to_png(s, picture.c_str());
            cairo_surface_destroy(s);

            KeyInfo& key = table[slot];
            SetKeyRect(key, scale, (slot % 10) * 18, (slot / 10) * 11, 16, 10);
            key.Label = "Key " + std::to_string(slot + 1) + " second line";
            key.BorderThickness = 2;
            key.RoundCornerRadius = 8;
            key.Image = picture;
            key.Font.lfHeight = -14;
        }
        layoutPath = (folder / "sixty.ckf").string();
        const LayoutSaveResult saved = SaveLayoutFile(layoutPath, table, settings);
        if (!saved.Ok)
            std::fprintf(stderr, "cannot save %s: %s\n", layoutPath.c_str(), saved.Reason.c_str());
    }
    ~PicturedLayout() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

PicturedLayout& Layout() {
    static PicturedLayout layout;
    return layout;
}

void BM_TrueSizeSheet(benchmark::State& state) {
    const double dpi = static_cast<double>(state.range(0));
    PicturedLayout& layout = Layout();
    CanvasRenderer renderer;
    RenderTrueSizeSheet(renderer, layout.table, layout.settings, dpi);  // pictures cached
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderTrueSizeSheet(renderer, layout.table, layout.settings, dpi));
}

BENCHMARK(BM_TrueSizeSheet)
    ->ArgName("dpi")
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The vector sheet of the pictured layout as a PDF or an SVG document in memory, on A4 (PDF) or
// the surface (SVG); the document's size in bytes as a counter.
void BM_SheetDocument(benchmark::State& state) {
    const bool svg = state.range(0) != 0;
    PicturedLayout& layout = Layout();
    const SheetContent sheets[] = {{layout.table, layout.settings, "sixty.ckf"}};
    const std::vector<SheetPageLayout> pages = {
        LayoutSheetPage(svg ? SheetPaper::Surface : SheetPaper::A4)};
    size_t bytes = 0;
    for (auto _ : state) {
        const SheetDocument document =
            WriteSheetDocument(svg ? SheetFormat::Svg : SheetFormat::Pdf, pages, sheets, {});
        if (!document.Ok) {
            state.SkipWithError(document.Reason.c_str());
            return;
        }
        bytes = document.Bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_SheetDocument)->ArgName("svg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// `marlo export sixty.ckf OUT.pdf` at 600 dpi, the process started and waited for.
void BM_MarloExportPdf(benchmark::State& state) {
    PicturedLayout& layout = Layout();
    const std::string out = (layout.folder / "sheet.pdf").string();
    const std::string command =
        std::string("'") + MARLO_TOOL_PATH + "' export '" + layout.layoutPath + "' '" + out + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("marlo export failed");
            return;
        }
    }
    std::error_code ignored;
    state.counters["pdf_bytes"] = static_cast<double>(fs::file_size(out, ignored));
}

BENCHMARK(BM_MarloExportPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace marlo
