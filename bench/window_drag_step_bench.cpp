// One drag step as the real window runs it with 60 keys: the editing rules, the redraw, the key
// grid refresh and the paint. Needs a display (xvfb-run -a bench/bench_window_drag_step).

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <string>

#include "app/main_window.h"
#include "model/geometry.h"

namespace {

// Created and shown in main before the benchmarks run and destroyed after them; the benchmark
// assumes it is set.
marlo::CMarlo_UtilityDlg* gWindow = nullptr;

// The left button counts as held for every type but left-up; the event goes straight to the
// panel's handlers, not through the display's queue.
void SendMouse(wxWindow* panel, wxEventType type, int x, int y) {
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = type != wxEVT_LEFT_UP;
    event.SetEventObject(panel);
    panel->ProcessWindowEvent(event);
}

void BM_WindowDragStep(benchmark::State& state) {
    marlo::KeyTable& table = gWindow->Table();
    for (int slot = 0; slot < marlo::kSlotCount; ++slot) {
        // Twelve keys per row, 15 across and 13 down: slot 13 sits at 15, 13, size 14 x 12.
        marlo::SetKeyRect(table[slot], gWindow->CanvasScale(), (slot % 12) * 15, (slot / 12) * 13,
                          14, 12);
        table[slot].Label = "Legend\nnumber " + std::to_string(slot);
    }
    // The window's first child is taken as the canvas that receives the mouse.
    wxWindow* panel = gWindow->GetChildren().GetFirst()->GetData();
    const marlo::Rect& first = table[0].DialogRect;
    const int pressX = first.left + 6;
    SendMouse(panel, wxEVT_LEFT_DOWN, pressX, first.top + 6);
    int step = 0;
    for (auto _ : state) {
        // x moves 6 px per step and wraps every 60 steps (step 61 is back at pressX + 6); Update
        // paints now, inside the timed step.
        SendMouse(panel, wxEVT_MOTION, pressX + (step++ % 60) * 6, 300);
        panel->Update();
    }
    SendMouse(panel, wxEVT_LEFT_UP, 0, 0);
}
BENCHMARK(BM_WindowDragStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int toolkitArgc = 1;
    // The toolkit sees only the program name; the flags are left to the benchmark library.
    char* toolkitArgv[] = {argv[0], nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(toolkitArgc, toolkitArgv) || !wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    gWindow = new marlo::CMarlo_UtilityDlg(marlo::StartOptions{});
    gWindow->Show();
    // Fifty yields let the window show and draw before timing; nothing checks that it did.
    for (int i = 0; i < 50; ++i)
        wxYield();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gWindow->Destroy();
    wxYield();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
