#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/layout_file.h"
#include "files/layout_reader.h"
#include "files/layout_writer.h"
#include "model/geometry.h"
#include "model/key_table.h"

namespace {

const marlo::Scale kScale = marlo::ComputeScale(1150, 698);

// Sixty used keys with legends, pictures and key values: the largest ordinary layout.
marlo::KeyTable FullLayout() {
    marlo::KeyTable table;
    marlo::ResetKeyTable(table, kScale);
    for (int slot = 0; slot < marlo::kSlotCount; ++slot) {
        marlo::KeyInfo& key = table[slot];
        marlo::SetKeyRect(key, kScale, (slot % 12) * 15, (slot / 12) * 13, 14, 12);
        key.Label = "Legend number " + std::to_string(slot);
        key.Image = "/home/user/pictures/key" + std::to_string(slot) + ".png";
        key.KeycodeName = "Ctrl+a";
        key.Modify = 0x01;
        key.Keycode = 0x04;
    }
    return table;
}

void BM_WriteLayout(benchmark::State& state) {
    const marlo::KeyTable table = FullLayout();
    const marlo::KeyboardSettings settings;
    for (auto _ : state)
        benchmark::DoNotOptimize(marlo::WriteLayout(table, settings));
}
BENCHMARK(BM_WriteLayout);

void BM_ReadLayout(benchmark::State& state) {
    const std::string bytes = marlo::WriteLayout(FullLayout(), marlo::KeyboardSettings{});
    for (auto _ : state)
        benchmark::DoNotOptimize(marlo::ReadLayout(bytes, kScale, marlo::KeyboardSettings{}));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadLayout);

// The whole Save and Open commands on a real file; Save includes flushing to disk.
void BM_SaveAndOpenLayoutFile(benchmark::State& state) {
    char folder[] = "/tmp/marlo-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/layout.ckf";
    const marlo::KeyTable table = FullLayout();
    for (auto _ : state) {
        const auto saved = marlo::SaveLayoutFile(path, table, marlo::KeyboardSettings{});
        const auto opened = marlo::OpenLayoutFile(path, kScale, marlo::KeyboardSettings{});
        if (!saved.Ok || !opened.Ok)
            state.SkipWithError("save or open failed");
        benchmark::DoNotOptimize(opened);
    }
    ::unlink(path.c_str());
    ::rmdir(folder);
}
BENCHMARK(BM_SaveAndOpenLayoutFile)->Unit(benchmark::kMillisecond);

// A folder of its own under /tmp, removed with its files at the end of a benchmark.
class BenchFolder {
public:
    BenchFolder() : ok_(::mkdtemp(path_) != nullptr) {}
    ~BenchFolder() {
        std::error_code ignored;
        if (ok_)
            std::filesystem::remove_all(path_, ignored);
    }
    bool Ok() const { return ok_; }
    std::string File(const char* name) const { return std::string(path_) + "/" + name; }

private:
    char path_[32] = "/tmp/marlo-bench-XXXXXX";
    bool ok_;
};

// Save on its own, without the flush to disk (whose time is the disk's, not ours): the layout
// written to bytes, into a temporary file beside the target, renamed over it.
void BM_SaveLayoutFileWithoutSync(benchmark::State& state) {
    BenchFolder folder;
    if (!folder.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder.File("layout.ckf");
    const std::string temp = folder.File(".layout.ckf.tmp");
    const marlo::KeyTable table = FullLayout();
    for (auto _ : state) {
        const std::string bytes = marlo::WriteLayout(table, marlo::KeyboardSettings{});
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        if (std::rename(temp.c_str(), path.c_str()) != 0)
            state.SkipWithError("rename failed");
    }
}
BENCHMARK(BM_SaveLayoutFileWithoutSync)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Open on its own: the file read and parsed into a table.
void BM_OpenLayoutFile(benchmark::State& state) {
    BenchFolder folder;
    if (!folder.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder.File("layout.ckf");
    if (!marlo::SaveLayoutFile(path, FullLayout(), marlo::KeyboardSettings{}).Ok) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        const auto opened = marlo::OpenLayoutFile(path, kScale, marlo::KeyboardSettings{});
        if (!opened.Ok)
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(opened);
    }
}
BENCHMARK(BM_OpenLayoutFile)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
