// The Arrange menu's rules on a full selection, and Add Key Grid with the frame drawn after it.
// Goals: align of 60 keys 1 ms in the rules; a 60-key grid with its redraw 20 ms.

#include <benchmark/benchmark.h>

#include "editing/add_key_grid.h"
#include "editing/arrange.h"
#include "model/geometry.h"
#include "render/canvas_renderer.h"

namespace marlo {
namespace {

const Scale kScale;

// 60 keys scattered over the surface, all selected.
KeyTable SixtySelectedKeys() {
    KeyTable table;
    ResetKeyTable(table, kScale);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SetKeyRect(table[slot], kScale, (slot * 37) % 170, (slot * 11) % 60, 5 + slot % 6,
                   4 + slot % 5);
        table[slot].Label = "Key " + std::to_string(slot + 1);
        table.Selection.Add(slot);
    }
    return table;
}

void BM_Arrange60Keys(benchmark::State& state) {
    const auto action = static_cast<ArrangeAction>(state.range(0));
    const KeyTable start = SixtySelectedKeys();
    KeyTable table = start;
    for (auto _ : state) {
        table = start;  // a copy of the table, as the undo step takes one anyway
        benchmark::DoNotOptimize(ArrangeCommand(action, table, kScale));
    }
}
BENCHMARK(BM_Arrange60Keys)
    ->ArgName("action")
    ->Arg(static_cast<int>(ArrangeAction::AlignLeft))
    ->Arg(static_cast<int>(ArrangeAction::AlignCentresVertically))
    ->Arg(static_cast<int>(ArrangeAction::DistributeHorizontally))
    ->Arg(static_cast<int>(ArrangeAction::MakeSameSize))
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Add Key Grid of 6 x 10 keys into an empty layout, then the canvas drawn again as the window
// does after it (fonts warm, the frame before it the empty layout).
void BM_AddKeyGrid60KeysWithRedraw(benchmark::State& state) {
    const Scale scale =
        ComputeScale(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    KeyTable empty;
    ResetKeyTable(empty, scale);
    KeyboardSettings settings;
    settings.ShowGrid = 1;
    CanvasRenderer renderer;
    const KeyGridRequest request{.Rows = 6, .Columns = 10};
    for (auto _ : state) {
        state.PauseTiming();
        KeyTable table = empty;
        renderer.RenderCanvas(table, settings, scale);
        state.ResumeTiming();
        benchmark::DoNotOptimize(AddKeyGridCommand(table, scale, request));
        benchmark::DoNotOptimize(renderer.RenderCanvas(table, settings, scale));
    }
}
BENCHMARK(BM_AddKeyGrid60KeysWithRedraw)
    ->ArgNames({"width", "height"})
    ->Args({1150, 698})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace marlo
