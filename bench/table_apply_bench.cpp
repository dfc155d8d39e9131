// `marlo table LAYOUT --apply TABLE OUT` of a 60-row product list against `marlo --version`, each
// a whole process started and waited for, in the same run: the difference is what applying a
// table costs beyond starting the tool. Also the apply itself, in the process.
//   build/dev/bench/bench_table_apply --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editing/key_table_apply.h"
#include "files/file_io.h"
#include "files/key_table_columns.h"
#include "files/layout_file.h"
#include "model/geometry.h"
#include "model/key_value.h"

extern char** environ;

namespace marlo {
namespace {

namespace fs = std::filesystem;

// A layout of 60 keys named Key1..Key60 and the product list a shop's back office would export
// for it: a label, a key value, a fill colour and a beep for every key, comma-separated.
struct TableFixture {
    fs::path folder;
    std::string layoutPath;
    std::string tablePath;
    std::string outPath;
    std::string tableText;
    KeyTable keys;

    TableFixture() {
        folder = fs::temp_directory_path() / ("marlo_table_bench_" + std::to_string(getpid()));
        fs::create_directories(folder);
        layoutPath = (folder / "sixty.ckf").string();
        tablePath = (folder / "products.csv").string();
        outPath = (folder / "out.ckf").string();
        const Scale scale = ComputeScale(1150, 698);
        ResetKeyTable(keys, scale);
        for (int slot = 0; slot < kSlotCount; ++slot)
            SetKeyRect(keys[slot], scale, (slot % 10) * 18, (slot / 10) * 11, 16, 10);
        SaveLayoutFile(layoutPath, keys, KeyboardSettings{});
        KeyTable products = keys;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            KeyInfo& key = products[slot];
            key.SetLabel("Product " + std::to_string(slot + 1) + ", 0.5 l");
            SetKeyValue(key,
                        {static_cast<uint8_t>(slot / 12), static_cast<uint8_t>(0x3A + slot % 12)});
            key.FillColor = 0x00CCFF + static_cast<Colour>(slot);
            key.BeepPitch = 1 + slot % 10;
        }
        tableText = KeyTableText(products, ',');
        SaveFileAtomically(tablePath, tableText);
    }
    ~TableFixture() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

TableFixture& Fixture() {
    static TableFixture fixture;
    return fixture;
}

// Runs the tool with its output thrown away, adding the processor time the process took (user and
// system, which a machine busy with other work leaves nearly unchanged) to cpuSeconds; false when
// it could not start or failed.
bool RunTool(const std::vector<std::string>& args, double& cpuSeconds) {
    std::vector<char*> argv;
    std::string tool = MARLO_TOOL_PATH;
    argv.push_back(tool.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    cpuSeconds += seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The tool's own processor time per run, in milliseconds, beside the wall time the benchmark
// measures.
void RunToolEachIteration(benchmark::State& state, const std::vector<std::string>& args) {
    double cpuSeconds = 0;
    for (auto _ : state) {
        if (!RunTool(args, cpuSeconds)) {
            state.SkipWithError("marlo failed");
            return;
        }
    }
    state.counters["process_cpu_ms"] =
        benchmark::Counter(cpuSeconds * 1000, benchmark::Counter::kAvgIterations);
}

void BM_MarloVersion(benchmark::State& state) {
    RunToolEachIteration(state, {"--version"});
}

void BM_MarloTableApply(benchmark::State& state) {
    const TableFixture& fixture = Fixture();
    RunToolEachIteration(
        state, {"table", fixture.layoutPath, "--apply", fixture.tablePath, fixture.outPath});
}

// What the tool does between reading the table and writing the layout.
void BM_ApplySixtyRowTable(benchmark::State& state) {
    TableFixture& fixture = Fixture();
    const Scale scale = ComputeScale(1150, 698);
    for (auto _ : state) {
        KeyTable keys = fixture.keys;
        const TableApplyResult applied =
            ApplyKeyTable(keys, scale, ReadKeyTable(fixture.tableText));
        benchmark::DoNotOptimize(applied);
    }
}

BENCHMARK(BM_MarloVersion)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5);
BENCHMARK(BM_MarloTableApply)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5);
BENCHMARK(BM_ApplySixtyRowTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace marlo
