// Mouse editing on the real window: clicks and drags go through the X server, as a user's would.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "gui_wait.h"
#include "model/geometry.h"

// Last: Xlib defines short macro names (None, Bool, Status).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace marlo {
namespace {

// The colour the X server shows at a client point of the window, as 0xRRGGBB (24-bit true
// colour, as Xvfb runs here). Read from the root window over a connection of its own, so it is
// what the user sees, not what the program meant to draw.
uint32_t ScreenPixel(const wxWindow& window, const wxPoint& client) {
    const wxPoint screen = window.ClientToScreen(client);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 0xFFFFFFFFu;
    uint32_t rgb = 0xFFFFFFFFu;
    XImage* image = XGetImage(display, DefaultRootWindow(display), screen.x, screen.y, 1, 1,
                              AllPlanes, ZPixmap);
    if (image != nullptr) {
        rgb = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return rgb;
}

constexpr uint32_t kNewKeyFill = 0xD3D3D3;

class MouseEditingWindow : public testing::Test {
protected:
    void SetUp() override {
        window = new CMarlo_UtilityDlg(StartOptions{});
        window->Show();
        window->Raise();
        ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
        ASSERT_TRUE(WaitFor([this] { return window->RedrawCount() > 0; }));
    }
    void TearDown() override {
        window->Destroy();
        wxYield();
    }

    // Moves the pointer to a client point and lets the window see it. The toolkit asks for
    // motion hints, so each step waits for its effect before the next.
    void MoveTo(int x, int y) {
        // At 100 % scaling client pixels and layout pixels are the same.
        sim.MouseMove(window->ClientToScreen(wxPoint(x, y)));
        wxYield();
    }

    const KeyInfo& Key(int slot) { return window->Table()[slot]; }

    CMarlo_UtilityDlg* window = nullptr;
    wxUIActionSimulator sim;
};

TEST_F(MouseEditingWindow, AddKeyThenPressAndDragPlacesAndSizesTheKey) {
    ASSERT_EQ(window->CanvasScale().ScaleX, 1.0f) << "the test expects a 1150 x 698 client area";
    ASSERT_EQ(window->CanvasScale().ScaleY, 1.0f);
    const wxPoint inKey(105, 304);  // inside the key about to be made, clear of its legend
    EXPECT_NE(ScreenPixel(*window, inKey), kNewKeyFill);

    wxButton* addKey = window->AddKeyButton();
    sim.MouseMove(addKey->GetScreenRect().GetPosition() + wxPoint(10, 10));
    wxYield();
    sim.MouseClick();
    wxYield();

    MoveTo(100, 300);
    sim.MouseDown();
    ASSERT_TRUE(WaitFor([this] { return window->Table().SelectedKey == 0; }));
    EXPECT_EQ(Key(0).Width, 4);
    MoveTo(130, 315);
    EXPECT_TRUE(WaitFor([this] { return Key(0).Width == 5; }));
    MoveTo(160, 330);
    EXPECT_TRUE(WaitFor([this] { return Key(0).Width == 10; }))
        << "the key grows while the button is held";
    sim.MouseUp();
    wxYield();

    EXPECT_EQ(Key(0).X, 11);
    EXPECT_EQ(Key(0).Y, 8);
    EXPECT_EQ(Key(0).Width, 10);
    EXPECT_EQ(Key(0).Height, 5);
    EXPECT_EQ(Key(0).Selected, 1);
    EXPECT_TRUE(window->KeyGridShown());
    EXPECT_FALSE(window->SettingsGridShown());
    // The canvas takes no focus, so the arrow keys still reach the new key.
    EXPECT_EQ(wxWindow::FindFocus(), addKey);
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(*window, inKey) == kNewKeyFill; }))
        << std::hex << ScreenPixel(*window, inKey);

    // The key follows a drag that starts on it; a click on empty canvas then deselects it.
    MoveTo(120, 320);
    sim.MouseDown();
    wxYield();
    MoveTo(180, 350);
    ASSERT_TRUE(WaitFor([this] { return Key(0).X == 21; }));
    sim.MouseUp();
    wxYield();
    EXPECT_EQ(Key(0).Y, 13);
    EXPECT_EQ(Key(0).Width, 10);
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(*window, inKey) != kNewKeyFill; }))
        << "the key's old place is drawn anew";

    MoveTo(600, 600);
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([this] { return window->Table().SelectedKey == -1; }));
    EXPECT_TRUE(window->SettingsGridShown());
    EXPECT_FALSE(window->KeyGridShown());
    EXPECT_EQ(Key(0).Selected, 0);
}

// Times one drag step as the window runs it with 60 keys: the rules, the redraw, the key grid
// refresh and the paint. The figure is reported, not asserted; bench/ holds the goal.
TEST_F(MouseEditingWindow, DragStepTimeIsReported) {
    KeyTable& table = window->Table();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SetKeyRect(table[slot], window->CanvasScale(), (slot % 12) * 15, (slot / 12) * 13, 14, 12);
        table[slot].Label = "Legend\nnumber " + std::to_string(slot);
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
    const Rect& first = table[0].DialogRect;
    send(wxEVT_LEFT_DOWN, first.left + 6, first.top + 6);
    ASSERT_EQ(table.SelectedKey, 0);

    std::vector<long> micros;
    for (int step = 0; step < 120; ++step) {
        const int offset = step % 60;
        wxStopWatch watch;
        send(wxEVT_MOTION, first.left + 6 + offset * 6, 300);
        panel->Update();
        micros.push_back(watch.TimeInMicro().ToLong());
    }
    send(wxEVT_LEFT_UP, 0, 0);
    EXPECT_NE(table[0].X, 0) << "the steps moved the key";

    std::sort(micros.begin(), micros.end());
    const double medianMs = static_cast<double>(micros[micros.size() / 2]) / 1000.0;
    RecordProperty("drag_step_median_ms", std::to_string(medianMs));
    std::printf("drag step with key grid refresh and paint, 60 keys: median %.2f ms\n", medianMs);
}

}  // namespace
}  // namespace marlo
