#include <benchmark/benchmark.h>

#include <string>

#include "canvas/canvas_renderer.h"
#include "canvas/mouse_editing.h"
#include "model/geometry.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"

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
    marlo::KeyTable table = FullLayout();
    marlo::MouseEditingState mouse;
    int step = 0;

    Drag() {
        const marlo::Rect& rect = table[0].DialogRect;
        marlo::HandleLeftButtonDown(mouse, table, kScale, rect.left + 6, rect.top + 6);
    }

    // The pointer sweeps back and forth so every step moves the key by a millimetre.
    marlo::MouseEditingResult Step() {
        const int offset = step % 200 < 100 ? step % 100 : 100 - step % 100;
        ++step;
        return marlo::HandleMouseMove(mouse, table, kScale, true, 40 + offset * 6, 300);
    }
};

void BM_DragStepRules(benchmark::State& state) {
    Drag drag;
    for (auto _ : state)
        benchmark::DoNotOptimize(drag.Step());
}
BENCHMARK(BM_DragStepRules);

// One mouse-move step of a drag as the window runs it: the rules, then a full redraw of the
// canvas. Goal: 4 ms median at scale 1.0 with 60 keys, leaving room in a 60 Hz frame for the key
// grid refresh and the copy to the screen.
void BM_DragStepWithRedraw(benchmark::State& state) {
    Drag drag;
    marlo::KeyboardSettings settings;
    settings.ShowGrid = static_cast<int32_t>(state.range(0));
    marlo::CanvasRenderer renderer;
    renderer.RenderCanvas(drag.table, settings, kScale);  // fonts and surface warmed up
    for (auto _ : state) {
        if (drag.Step().Redraw)
            benchmark::DoNotOptimize(renderer.RenderCanvas(drag.table, settings, kScale));
    }
}
BENCHMARK(BM_DragStepWithRedraw)
    ->ArgName("grid")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
