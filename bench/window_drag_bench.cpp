// The drag step as the real window runs it, under a display (Xvfb): the mouse rules, the redraw
// of what changed, the key grid refresh, the paint, and the toolkit's own work between steps.
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/dev/bench/bench_window_drag

#include "app/main_window.h"
#include "bench_layouts.h"
#include "window_bench_main.h"

namespace marlo {
namespace {

using bench::YieldUntil;

// 60 keys with translucent pictures, the grid on; slot 0 is pressed and dragged to and fro by a
// millimetre per step, the key grid showing it. Each step is a motion event, the paint it asks
// for (Update), and a wxYield that lets the toolkit run what the step left queued. With
// wholeLayout every key is selected and moves with slot 0, within the 3 mm the layout leaves free
// at the surface's right edge, so each step redraws all 60 keys.
void DragSteps(benchmark::State& state, bool wholeLayout) {
    CMarlo_UtilityDlg* window = bench::ShowPicturedDesigner(state);
    if (window == nullptr)
        return;
    if (wholeLayout) {
        for (int slot = kSlotCount - 1; slot >= 0; --slot)
            window->Table().Selection.Add(slot);
        window->RedrawCanvas();
    }
    wxWindow* panel = window->GetChildren().GetFirst()->GetData();
    auto send = [panel](wxEventType type, int x, int y) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = type != wxEVT_LEFT_UP;
        event.SetEventObject(panel);
        panel->ProcessWindowEvent(event);
    };
    const Rect first = window->Table()[0].DialogRect;
    send(wxEVT_LEFT_DOWN, first.left + 6, first.top + 6);
    panel->Update();
    wxYield();
    int step = 0;
    wxPoint last(first.left + 6, first.top + 6);
    for (auto _ : state) {
        const int span = wholeLayout ? 3 : 60;
        const int offset = step % (2 * span) < span ? step % span : span - step % span;
        ++step;
        last = wxPoint(first.left + 6 + offset * 6, first.top + 6 + (offset % 3) * 6);
        send(wxEVT_MOTION, last.x, last.y);
        panel->Update();
        wxYield();
    }
    send(wxEVT_LEFT_UP, last.x, last.y);  // the release is the drag's last move
    if (window->Table()[0].X == 0 && step > 1)
        state.SkipWithError("the steps did not move the key");
    if (wholeLayout && window->Table()[59].X != window->Table()[0].X + 162)
        state.SkipWithError("the other keys did not follow");
    window->Destroy();
    wxYield();
}

void BM_WindowDragStep(benchmark::State& state) {
    DragSteps(state, false);
}
BENCHMARK(BM_WindowDragStep)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WindowDragStepAllKeys(benchmark::State& state) {
    DragSteps(state, true);
}
BENCHMARK(BM_WindowDragStepAllKeys)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace marlo

int main(int argc, char** argv) {
    return marlo::bench::RunWindowBenchmarks(argc, argv);
}
