#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/canvas_renderer.h"
#include "canvas/picture_cache.h"
#include "model/geometry.h"
#include "model/key_table.h"

namespace marlo {
namespace {

// Sixty distinct 256 x 256 PNG pictures in a temporary folder, made once.
const std::vector<std::string>& Pictures() {
    static const std::vector<std::string> paths = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                             ("marlo_render_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        static const std::filesystem::path made = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        std::vector<std::string> result;
        for (int i = 0; i < kSlotCount; ++i) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 256);
            cairo_t* cr = cairo_create(s);
            cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 256, 256);
            cairo_pattern_add_color_stop_rgb(gradient, 0, i / 60.0, 0.3, 0.8);
            cairo_pattern_add_color_stop_rgb(gradient, 1, 0.9, i / 60.0, 0.1);
            cairo_set_source(cr, gradient);
            cairo_paint(cr);
            cairo_pattern_destroy(gradient);
            cairo_destroy(cr);
            const std::string path = (folder / ("key" + std::to_string(i) + ".png")).string();
            cairo_surface_write_to_png(s, path.c_str());
            cairo_surface_destroy(s);
            result.push_back(path);
        }
        return result;
    }();
    return paths;
}

// A full layout: 60 keys of 16 x 10 mm, each with a two-line legend and its own picture.
KeyTable FullLayout(const Scale& scale) {
    KeyTable table;
    ResetKeyTable(table, scale);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        KeyInfo& key = table[slot];
        SetKeyRect(key, scale, (slot % 10) * 18, (slot / 10) * 11, 16, 10);
        key.Label = "Key " + std::to_string(slot + 1) + "\r\nSecond";
        key.BorderThickness = 2;
        key.RoundCornerRadius = 8;
        key.Image = Pictures()[static_cast<size_t>(slot)];
        key.Font.lfHeight = -14;
    }
    SelectKey(table, 17);
    return table;
}

void BM_RedrawCanvas(benchmark::State& state) {
    const Scale scale =
        ComputeScale(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    const KeyTable table = FullLayout(scale);
    KeyboardSettings settings;
    settings.ShowGrid = 1;
    CanvasRenderer renderer;
    renderer.Pictures().SetCaching(state.range(2) != 0);
    renderer.RenderCanvas(table, settings, scale);  // fonts and pictures warm
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.RenderCanvas(table, settings, scale));
}

// Client width, client height, picture cache on (1) or decoding every redraw (0).
BENCHMARK(BM_RedrawCanvas)
    ->ArgNames({"width", "height", "cache"})
    ->Args({1150, 698, 1})
    ->Args({1150, 698, 0})
    ->Args({3840, 2160, 1})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace marlo
