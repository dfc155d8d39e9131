#include <wx/panel.h>

#include "app/key_test_input.h"
#include "app/main_window.h"
#include "render/key_highlight.h"

namespace marlo {

namespace {

constexpr int kLightTimerId = 2;
constexpr int kLightMs = 1000;

PressedKey ToPressedKey(const wxKeyEvent& event) {
    const int modifiers = event.GetModifiers();
    return {event.GetKeyCode(), (modifiers & wxMOD_CONTROL) != 0, (modifiers & wxMOD_SHIFT) != 0,
            (modifiers & wxMOD_ALT) != 0, (modifiers & wxMOD_META) != 0};
}

}  // namespace

void CMarlo_UtilityDlg::PrepareKeyTestLight() {
    LightTimer.SetOwner(this, kLightTimerId);
    Bind(wxEVT_TIMER, &CMarlo_UtilityDlg::OnLightTimer, this, kLightTimerId);
}

void CMarlo_UtilityDlg::SetKeyTestMode(bool on) {
    if (on == KeyTestMode)
        return;
    KeyTestMode = on;
    RefreshActions();  // the menu item's tick
    AppendLog(KeyTestModeLog(on));
    if (!on && !LitSlots.empty()) {
        LightTimer.Stop();
        LitSlots.clear();
        RedrawCanvas();
        Panel->RefreshRect(ScaledRect(ViewScale.CanvasRect), false);
    }
}

// Every key-down is test input, so the arrows, Delete, Escape and the menu shortcuts do nothing
// else; only Ctrl+T goes on, to leave the mode.
bool CMarlo_UtilityDlg::TestKeyPress(const wxKeyEvent& event) {
    const PressedKey key = ToPressedKey(event);
    if (IsKeyTestToggle(key))
        return false;
    KeyTestStep step = TestPressedKey(Keys, key);
    if (!step.Log.empty())
        AppendLog(step.Log);
    if (!step.LitSlots.empty()) {
        LitSlots = std::move(step.LitSlots);
        LightTimer.StartOnce(kLightMs);
        RedrawCanvas();
        Panel->RefreshRect(ScaledRect(ViewScale.CanvasRect), false);
    }
    return true;
}

void CMarlo_UtilityDlg::OnLightTimer(wxTimerEvent&) {
    LitSlots.clear();
    RedrawCanvas();
    // The light is no change of the layout: the canvas is painted again whole.
    Panel->RefreshRect(ScaledRect(ViewScale.CanvasRect), false);
}

void CMarlo_UtilityDlg::PaintLitKeys(cairo_t* cr) {
    if (LitSlots.empty())
        return;
    cairo_save(cr);
    cairo_translate(cr, ViewScale.CanvasRect.left, ViewScale.CanvasRect.top);
    DrawKeyHighlights(cr, Keys, LitSlots, ViewScale);
    cairo_restore(cr);
}

}  // namespace marlo
