#include <wx/dcclient.h>
#include <wx/panel.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "app/main_window.h"

namespace marlo {
namespace {

// Start-up probe (bench/startup_probe.sh): with MARLO_FIRST_PAINT_PROBE set, the program prints
// the wall-clock time of its first canvas paint and its resident memory, then exits. The value
// "keys" waits for a paint that shows at least one key (a layout given on the command line).
void ReportFirstPaintIfProbed(const KeyTable& keys) {
    static bool reported = false;
    const char* probe = std::getenv("MARLO_FIRST_PAINT_PROBE");
    if (reported || probe == nullptr || *probe == '\0')
        return;
    if (std::string(probe) == "keys" &&
        std::none_of(keys.Keys.begin(), keys.Keys.end(),
                     [](const KeyInfo& key) { return !key.AreaRect.IsEmpty(); }))
        return;
    reported = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::string line;
    long residentKb = -1;
    std::ifstream status("/proc/self/status");
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            residentKb = std::strtol(line.c_str() + 6, nullptr, 10);
    }
    std::printf("first-paint-ns %lld rss-kb %ld\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, residentKb);
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

// Renders the canvas off-screen (the renderer draws again only what changed since its last
// frame); the paint handler puts the changed part on screen, since GTK lets a window draw only
// while it paints.
void CMarlo_UtilityDlg::RedrawCanvas() {
    const Rect& canvas = ViewScale.CanvasRect;
    Renderer.RenderCanvas(Keys, Keyboard, ViewScale);
    ++Redraws;
    const Rect changed = Renderer.ChangedArea();
    if (changed.IsEmpty())
        return;
    Panel->RefreshRect(ScaledRect(Rect{canvas.left + changed.left, canvas.top + changed.top,
                                       canvas.left + changed.right, canvas.top + changed.bottom}),
                       false);
}

void CMarlo_UtilityDlg::OnPaintCanvas(wxPaintEvent&) {
    wxPaintDC dc(Panel);
    cairo_surface_t* picture = Renderer.Surface();
    auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    if (picture == nullptr || cr == nullptr)
        return;
    const Rect& canvas = ViewScale.CanvasRect;
    cairo_save(cr);
    cairo_rectangle(cr, canvas.left, canvas.top, canvas.Width(), canvas.Height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, picture, canvas.left, canvas.top);
    cairo_paint(cr);
    cairo_restore(cr);
    ReportFirstPaintIfProbed(Keys);
}

}  // namespace marlo
