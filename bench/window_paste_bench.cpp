// Sixty rows pasted into the key table window as the real window runs it, under a display (Xvfb):
// the cells through the edit rules, the undo step, the canvas redraw and its paint, the table's
// refresh, and the toolkit's own work after the paste.
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/dev/bench/bench_window_paste

#include <wx/grid.h>

#include <string>

#include "app/key_table_window.h"
#include "app/main_window.h"
#include "bench_layouts.h"
#include "files/key_table_columns.h"
#include "window_bench_main.h"

namespace marlo {
namespace {

using bench::YieldUntil;

// Sixty rows of a product list as a spreadsheet copies them: label, key value, beep pitch.
std::string ProductBlock(int round) {
    static const char* const kKeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                        "F7", "F8", "F9", "F10", "F11", "F12"};
    static const char* const kHeld[] = {"", "Shift+", "Ctrl+", "Ctrl+Shift+", "Alt+"};
    std::string block;
    for (int row = 0; row < kSlotCount; ++row) {
        block += "Product " + std::to_string(row + 1) + (round % 2 == 0 ? " small" : " large") +
                 "\t" + kHeld[row / 12] + kKeys[row % 12] + "\t" + std::to_string(round % 2 + 4) +
                 "\n";
    }
    return block;
}

// 60 keys with translucent pictures, the key table shown beside the designer; each iteration
// pastes a 60 x 3 block at Key1's Label (alternately two product lists, so every paste changes
// every row). With painted 1 it then paints the canvas and the table (Update) and lets the toolkit
// run what the paste left queued, as the user sees it; with 0 only the paste and what the window
// carries out for it (the undo step, the canvas drawn off-screen, the table's rows) are timed.
void BM_WindowPasteSixtyRows(benchmark::State& state) {
    CMarlo_UtilityDlg* window = bench::ShowPicturedDesigner(state);
    if (window == nullptr)
        return;
    window->ShowKeyTable(true);
    KeyTableWindow* table = window->KeyTableView();
    if (!YieldUntil([table] { return table->IsShownOnScreen(); })) {
        state.SkipWithError("the key table did not show");
        return;
    }
    table->Grid()->SetGridCursor(0, 1);  // Key1's Label
    wxWindow* panel = window->GetChildren().GetFirst()->GetData();
    const std::string blocks[] = {ProductBlock(0), ProductBlock(1)};
    int round = 0;
    const bool painted = state.range(0) != 0;
    for (auto _ : state) {
        table->PasteText(blocks[round % 2]);
        ++round;
        if (painted) {
            panel->Update();
            table->Grid()->Update();
            wxYield();
        } else {
            state.PauseTiming();
            panel->Update();
            table->Grid()->Update();
            wxYield();
            state.ResumeTiming();
        }
    }
    if (window->Table()[59].Label.rfind("Product 60", 0) != 0)
        state.SkipWithError("the paste did not reach the last row");
    window->Destroy();
    wxYield();
}
BENCHMARK(BM_WindowPasteSixtyRows)
    ->ArgName("painted")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace marlo

int main(int argc, char** argv) {
    return marlo::bench::RunWindowBenchmarks(argc, argv);
}
