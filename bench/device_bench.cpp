/*
 * Measures the keyboard configuration path at two levels: building and decoding the configuration
 * reports alone, and whole transfers to a simulated keyboard with the real pauses between reports.
 * The transfer benchmarks time each iteration themselves and pass the total to ReportAgainstFloor.
 * It sets counters comparing the mean with the time the pauses alone take. A table from FullTable
 * is the payload throughout, and kUnit is the scale used both to place its keys and to apply what
 * is read back.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "device/checked_write.h"
#include "device/config_report.h"
#include "device/read_from_keyboard.h"
#include "device/simulated_keyboard.h"
#include "device/write_to_keyboard.h"
#include "model/geometry.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

// Sixty used keys on a 6-column grid.
KeyTable FullTable() {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Keys of 17 x 10 are laid out in ten columns. Modify cycles 0 to 3 and Keycode rises from
        // 0x04 with the slot, so neighbouring slots carry different values.
        SetKeyRect(table[slot], kUnit, (slot % 10) * 18, (slot / 10) * 11, 17, 10);
        table[slot].Modify = static_cast<uint8_t>(slot % 4);
        table[slot].Keycode = static_cast<uint8_t>(0x04 + slot);
    }
    return table;
}

void BM_EncodeConfiguration(benchmark::State& state) {
    const KeyTable table = FullTable();
    const KeyboardSettings settings;
    ConfigReports reports{};
    for (auto _ : state) {
        // All reports are rebuilt each iteration, so the time is for one whole configuration.
        for (int n = 0; n < kConfigReportCount; ++n)
            reports[static_cast<size_t>(n)] = BuildConfigReport(n, table, settings);
        benchmark::DoNotOptimize(reports);
    }
}
BENCHMARK(BM_EncodeConfiguration);

void BM_DecodeAndApplyConfiguration(benchmark::State& state) {
    const KeyTable source = FullTable();
    ConfigReports reports{};
    // The reports are encoded once, before timing, with default settings. Each iteration decodes
    // them and applies the result into the same table and settings, overwriting the previous pass.
    for (int n = 0; n < kConfigReportCount; ++n)
        reports[static_cast<size_t>(n)] = BuildConfigReport(n, source, {});
    KeyTable table;
    KeyboardSettings settings;
    for (auto _ : state) {
        const DecodedConfiguration config = DecodeConfigReports(reports);
        ApplyConfiguration(config, table, settings, kUnit);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_DecodeAndApplyConfiguration);

// Whole transfers with the real pauses; "over_floor_pct" is the time beyond what the pauses
// alone impose (480 ms for a write, 64 ms for a read).
void ReportAgainstFloor(benchmark::State& state, double floorMs, double totalMs) {
    // Worked example: a floor of 480 ms and a mean of 504 ms give over_floor_pct 5.
    const double meanMs = totalMs / static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorMs;
    state.counters["mean_ms"] = meanMs;
    state.counters["over_floor_pct"] = (meanMs - floorMs) / floorMs * 100.0;
}

void BM_SimulatedWriteWithPauses(benchmark::State& state) {
    const KeyTable table = FullTable();
    const KeyboardSettings settings;
    SimulatedKeyboard keyboard;
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(WriteToKeyboard(table, settings, &keyboard, SleepPause));
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    ReportAgainstFloor(state, 16 * kWritePauseMs, totalMs);
}
// A whole write lasts hundreds of milliseconds, so the iteration count is fixed rather than chosen
// by the library.
BENCHMARK(BM_SimulatedWriteWithPauses)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SimulatedReadWithPauses(benchmark::State& state) {
    const KeyTable written = FullTable();
    SimulatedKeyboard keyboard;
    // The keyboard is filled once beforehand with a no-op pause, so the timed reads find a written
    // configuration.
    WriteToKeyboard(written, {}, &keyboard, [](int) {});
    KeyTable table;
    KeyboardSettings settings;
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReadFromKeyboard(table, settings, kUnit, &keyboard, SleepPause));
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    ReportAgainstFloor(state, 32 * kReadPauseMs, totalMs);
}
BENCHMARK(BM_SimulatedReadWithPauses)->Unit(benchmark::kMillisecond)->Iterations(20);

// Write To Keyboard as the window runs it: the write, then the read-back check (floor 480 + 64 ms);
// with the backup read before it as well (floor 480 + 2 x 64 ms; the sink itself saves nothing).
void BM_SimulatedCheckedWriteWithPauses(benchmark::State& state) {
    const bool backup = state.range(0) != 0;
    const KeyTable table = FullTable();
    const KeyboardSettings settings;
    SimulatedKeyboard keyboard;
    WriteToKeyboard(table, settings, &keyboard, [](int) {});
    // The sink reports success without storing anything, so the backup costs only its read, not a
    // file save.
    const BackupSink sink = [](const KeyTable&, const KeyboardSettings&) {
        return BackupOutcome{true, false, "newest.ckf", ""};
    };
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const CheckedWriteResult r = WriteToKeyboardChecked(table, settings, &keyboard, SleepPause,
                                                            kUnit, {backup, true}, sink);
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (!r.Success)
            state.SkipWithError("the checked write failed");
    }
    // With backup set, two reads are counted besides the write: the backup read and the read-back
    // check. Without it, only the check is counted.
    ReportAgainstFloor(state, 16 * kWritePauseMs + (backup ? 2 : 1) * 32 * kReadPauseMs, totalMs);
}
BENCHMARK(BM_SimulatedCheckedWriteWithPauses)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace marlo
