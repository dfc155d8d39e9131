#pragma once

// What the window benchmarks share: an initialised toolkit around the benchmark run, and a wait
// for the window's own events. Run under a display (Xvfb).

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>

#include "app/main_window.h"
#include "bench_layouts.h"

namespace marlo::bench {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Lets the toolkit deliver events until done() holds; false after 5 s.
inline bool YieldUntil(const std::function<bool()>& done) {
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > 5000)
            return false;
        wxYield();
        wxMilliSleep(5);
    }
    return true;
}

// The designer shown with 60 keys with translucent pictures, nothing selected, drawn; nullptr
// (the benchmark told why) when the window did not show.
inline CMarlo_UtilityDlg* ShowPicturedDesigner(benchmark::State& state) {
    auto* window = new CMarlo_UtilityDlg(StartOptions{});
    window->Show();
    window->Raise();
    if (!YieldUntil([window] { return window->IsShownOnScreen() && window->RedrawCount() > 0; })) {
        state.SkipWithError("the window did not show");
        return nullptr;
    }
    window->Table() = PicturedLayout(window->CanvasScale(), true);
    window->Table().Selection.Clear();
    window->RedrawCanvas();
    return window;
}

// The benchmark program's main: the toolkit started, the benchmarks run, the toolkit ended.
inline int RunWindowBenchmarks(int argc, char** argv) {
    wxApp::SetInstance(new BenchApp);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv) || !wxTheApp->CallOnInit())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

}  // namespace marlo::bench
