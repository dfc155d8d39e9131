#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "bench_layouts.h"
#include "editing/mouse_editing.h"
#include "model/geometry.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "render/canvas_renderer.h"

namespace {

const marlo::Scale kScale = marlo::ComputeScale(1150, 698);

// Sixty used keys with two-line legends, a border and rounded corners: the heaviest ordinary
// frame without pictures. Slot 0 is the one dragged.
marlo::KeyTable FullLayout() {
    marlo::KeyTable table;
    marlo::ResetKeyTable(table, kScale);
    for (int slot = 0; slot < marlo::kSlotCount; ++slot) {
        marlo::KeyInfo& key = table[slot];
        marlo::SetKeyRect(key, kScale, (slot % 12) * 15, (slot / 12) * 13, 14, 12);
        key.Label = "Legend\nnumber " + std::to_string(slot);
        key.BorderThickness = 1;
        key.RoundCornerRadius = 2;
    }
    return table;
}

struct Drag {
    marlo::KeyTable table;
    marlo::MouseEditingState mouse;
    int step = 0;

    explicit Drag(marlo::KeyTable layout) : table(std::move(layout)) {
        const marlo::Rect& rect = table[0].DialogRect;
        marlo::HandleLeftButtonDown(mouse, table, kScale, rect.left + 6, rect.top + 6);
    }

    // The pointer sweeps back and forth so every step moves the key by a millimetre.
    marlo::MouseStep Step() {
        const int offset = step % 200 < 100 ? step % 100 : 100 - step % 100;
        ++step;
        return marlo::HandleMouseMove(mouse, table, kScale, true, 40 + offset * 6, 300);
    }
};

void BM_DragStepRules(benchmark::State& state) {
    Drag drag(FullLayout());
    for (auto _ : state)
        benchmark::DoNotOptimize(drag.Step());
}
BENCHMARK(BM_DragStepRules);

// One mouse-move step of a drag as the window's canvas runs it: the rules, then the redraw of
// what changed (the renderer redraws the dragged key's old and new places). 60 keys, with
// translucent pictures (pictures 1) or without; the window's whole step, key grid and paint
// included, is measured by bench_window_drag.
void BM_DragStepWithRedraw(benchmark::State& state) {
    Drag drag(state.range(1) != 0 ? marlo::bench::PicturedLayout(kScale, true) : FullLayout());
    marlo::KeyboardSettings settings;
    settings.ShowGrid = static_cast<int32_t>(state.range(0));
    marlo::CanvasRenderer renderer;
    renderer.RenderCanvas(drag.table, settings, kScale);  // fonts and surface warmed up
    for (auto _ : state) {
        if (drag.Step().Outcome != marlo::MouseOutcome::None)
            benchmark::DoNotOptimize(renderer.RenderCanvas(drag.table, settings, kScale));
    }
}
BENCHMARK(BM_DragStepWithRedraw)
    ->ArgNames({"grid", "pictures"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
