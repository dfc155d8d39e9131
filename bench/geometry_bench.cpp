/*
 * Times two geometry helpers alone: placing one key's rectangle, and the overlap test over a fully
 * used table.
 */
#include <benchmark/benchmark.h>

#include "model/geometry.h"
#include "model/key_table.h"

namespace {

// SetKeyRect runs for every mouse-move step of a drag.
void BM_SetKeyRect(benchmark::State& state) {
    const marlo::Scale scale = marlo::ComputeScale(1366, 705);
    marlo::KeyInfo key;
    int32_t x = 0;
    for (auto _ : state) {
        marlo::SetKeyRect(key, scale, x, 10, 20, 15);
        // x cycles from 0 to 159, so each call places the key somewhere new.
        x = (x + 1) % 160;
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_SetKeyRect);

void BM_KeysOverlapFullTable(benchmark::State& state) {
    const marlo::Scale scale = marlo::ComputeScale(1150, 698);
    marlo::KeyTable table;
    marlo::ResetKeyTable(table, scale);
    for (int slot = 0; slot < marlo::kSlotCount; ++slot) {
        // Twelve columns on a 15 pitch and rows on a 13 pitch leave a gap of 1 around each 14 x 12
        // key.
        marlo::SetKeyRect(table[slot], scale, (slot % 12) * 15, (slot / 12) * 13, 14, 12);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(marlo::KeysOverlap(table));
}
BENCHMARK(BM_KeysOverlapFullTable);

}  // namespace
