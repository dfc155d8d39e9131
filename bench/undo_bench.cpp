// Undo and redo of a full 60-key layout: the history's step plus restoring keys and settings.

#include <benchmark/benchmark.h>

#include "editing/history_commands.h"
#include "model/geometry.h"

namespace {

// One default Scale shared by the layout builder and every move, so all rects use the same scale.
const marlo::Scale kScale;

// Fills every slot on a 15-per-row grid, 12 apart across and 17 down (slot 31 lands at 12, 34),
// with a long label and picture path so each copied layout carries real strings.
marlo::KeyTable FullLayout() {
    marlo::KeyTable table;
    marlo::ResetKeyTable(table, kScale);
    for (int slot = 0; slot < marlo::kSlotCount; ++slot) {
        marlo::SetKeyRect(table[slot], kScale, slot % 15 * 12, slot / 15 * 17, 11, 16);
        table[slot].Label = "Long legend text for key " + std::to_string(slot);
        table[slot].Image = "/home/shop/pictures/key" + std::to_string(slot) + ".png";
    }
    return table;
}

void BM_UndoRedoFullLayout(benchmark::State& state) {
    marlo::KeyTable keys = FullLayout();
    marlo::KeyboardSettings settings;
    marlo::LayoutHistory history;
    history.Start({keys, settings});
    // Two hundred moves are recorded before timing, each on slot step % 60 to x = step % 170, so
    // undo and redo have steps to walk through.
    for (int step = 0; step < 200; ++step) {
        marlo::SetKeyRect(keys[step % 60], kScale, step % 170, 1, 11, 16);
        history.Record("Move", {keys, settings}, marlo::KeySelection::Only(step % 60));
    }
    for (auto _ : state) {
        // Undo then redo leaves keys and history where they began, so every iteration times the
        // same pair, counted as two items.
        benchmark::DoNotOptimize(marlo::UndoCommand(history, keys, settings));
        benchmark::DoNotOptimize(marlo::RedoCommand(history, keys, settings));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_UndoRedoFullLayout)->Unit(benchmark::kMicrosecond);

// Recording a step compares the layout with the last one and copies it.
void BM_RecordStepFullLayout(benchmark::State& state) {
    marlo::KeyTable keys = FullLayout();
    marlo::KeyboardSettings settings;
    marlo::LayoutHistory history;
    history.Start({keys, settings});
    int32_t x = 0;
    for (auto _ : state) {
        // x runs 1, 2 … 169, 0 and repeats, so each recorded layout differs from the one before
        // it.
        x = (x + 1) % 170;
        marlo::SetKeyRect(keys[7], kScale, x, 1, 11, 16);
        benchmark::DoNotOptimize(
            history.Record("Move Key8", {keys, settings}, marlo::KeySelection::Only(7)));
    }
}
BENCHMARK(BM_RecordStepFullLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
