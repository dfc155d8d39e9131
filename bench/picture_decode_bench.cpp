// Decoding one JPEG key picture, as the cache does on a miss: photographs on keys are JPEGs, and
// every picture but a plain PNG is decoded in the picture decoder process. Goal: at most 5 ms more
// than decoding it in the program itself.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "pictures/picture_file.h"

namespace marlo {
namespace {

// A photograph-like JPEG of the given size in a temporary folder, made once per size.
const std::string& Jpeg(int width, int height) {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = std::filesystem::temp_directory_path() /
                                           ("marlo_decode_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return made;
    }();
    static std::map<std::pair<int, int>, std::string> made;
    std::string& path = made[{width, height}];
    if (path.empty()) {
        GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
        guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
        const int stride = gdk_pixbuf_get_rowstride(pixbuf);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                guchar* p = pixels + y * stride + x * 3;
                p[0] = static_cast<guchar>(x * 255 / width);
                p[1] = static_cast<guchar>((x * y) >> 6);
                p[2] = static_cast<guchar>(y * 255 / height);
            }
        }
        path = (folder / (std::to_string(width) + "x" + std::to_string(height) + ".jpg")).string();
        gdk_pixbuf_save(pixbuf, path.c_str(), "jpeg", nullptr, "quality", "85", nullptr);
        g_object_unref(pixbuf);
    }
    return path;
}

void BM_DecodeJpeg(benchmark::State& state) {
    const std::string& path =
        Jpeg(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        cairo_surface_t* picture = LoadPictureSurface(path);
        if (picture == nullptr)
            state.SkipWithError("the picture did not decode");
        benchmark::DoNotOptimize(picture);
        cairo_surface_destroy(picture);
    }
}
// A key's picture, a background, a photograph straight from a camera.
BENCHMARK(BM_DecodeJpeg)
    ->ArgNames({"width", "height"})
    ->Args({256, 256})
    ->Args({1150, 698})
    ->Args({4000, 3000})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace marlo
