#include <benchmark/benchmark.h>

#include "bench_layouts.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_file.h"
#include "render/canvas_renderer.h"

namespace marlo {
namespace {

// A whole frame drawn again, pictures already decoded and scaled (the cache on), or decoded again
// at every frame (off).
void BM_RedrawCanvas(benchmark::State& state) {
    const Scale scale =
        ComputeScale(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    const KeyTable table = bench::PicturedLayout(scale, state.range(2) != 0);
    KeyboardSettings settings;
    settings.ShowGrid = 1;
    CanvasRenderer renderer;
    renderer.Pictures().SetCaching(state.range(3) != 0);
    renderer.RenderCanvas(table, settings, scale);  // fonts and pictures warm
    for (auto _ : state) {
        renderer.ForgetLastFrame();
        benchmark::DoNotOptimize(renderer.RenderCanvas(table, settings, scale));
    }
}

// Client width, client height, translucent pictures (1) or opaque (0), picture cache on (1) or
// decoding every redraw (0). Goals with the cache on: 1.5 ms at 1150 x 698 and 8 ms at
// 3840 x 2160 with translucent pictures; 1.3 and 6 ms with opaque ones.
BENCHMARK(BM_RedrawCanvas)
    ->ArgNames({"width", "height", "alpha", "cache"})
    ->Args({1150, 698, 0, 1})
    ->Args({1150, 698, 1, 1})
    ->Args({3840, 2160, 0, 1})
    ->Args({3840, 2160, 1, 1})
    ->Args({1150, 698, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The first frame of a newly opened layout: 60 translucent pictures decoded (on several threads)
// and scaled, then drawn.
void BM_FirstFrameOfOpenedLayout(benchmark::State& state) {
    const Scale scale =
        ComputeScale(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    const KeyTable table = bench::PicturedLayout(scale, true);
    KeyboardSettings settings;
    for (auto _ : state) {
        CanvasRenderer renderer;
        benchmark::DoNotOptimize(renderer.RenderCanvas(table, settings, scale));
    }
}
BENCHMARK(BM_FirstFrameOfOpenedLayout)
    ->ArgNames({"width", "height"})
    ->Args({1150, 698})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Decoding the 60 pictures of a layout one after another, as one thread of the cache does.
void BM_DecodePictures(benchmark::State& state) {
    const std::vector<std::string>& paths = bench::Pictures(state.range(0) != 0);
    for (auto _ : state) {
        for (const std::string& path : paths) {
            cairo_surface_t* picture = LoadPictureSurface(path);
            benchmark::DoNotOptimize(picture);
            cairo_surface_destroy(picture);
        }
    }
}
BENCHMARK(BM_DecodePictures)
    ->ArgNames({"alpha"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace marlo
