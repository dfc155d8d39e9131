// Mouse editing on the real window: clicks and drags go through the X server, as a user's would.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/propgrid/propgrid.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/main_window.h"
#include "app/window_ids.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "properties/grid_data_ids.h"
#include "properties/property_grid_binding.h"
#include "properties_gui_support.h"
#include "screen_pixels.h"

// Last: Xlib defines short macro names (None, Bool, Status).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace marlo {
namespace {

using test::ScreenPixel;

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
    ASSERT_TRUE(WaitFor([this] { return window->Table().Selection.Primary() == 0; }));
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
    EXPECT_TRUE(window->Table().Selection.IsMarked(0));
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
    ASSERT_TRUE(WaitFor([this] { return window->Table().Selection.Primary() == -1; }));
    EXPECT_TRUE(window->SettingsGridShown());
    EXPECT_FALSE(window->KeyGridShown());
    EXPECT_FALSE(window->Table().Selection.IsMarked(0));
}

// A long drag with 60 keys through the window's own handlers, each step refreshing the key grid
// and painting: the key follows to where the last step put it and the key grid shows that place.
// bench/window_drag_step_bench.cpp times these steps.
TEST_F(MouseEditingWindow, LongDragWithSixtyKeysEndsUnderThePointer) {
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
    const int pressX = first.left + 6;
    const int pressY = first.top + 6;
    send(wxEVT_LEFT_DOWN, pressX, pressY);
    ASSERT_EQ(table.Selection.Primary(), 0);
    for (int step = 0; step < 120; ++step) {
        send(wxEVT_MOTION, pressX + (step % 60) * 6, 300);
        panel->Update();
    }
    send(wxEVT_LEFT_UP, pressX + 59 * 6, 300);  // where the last step left the pointer

    EXPECT_EQ(Key(0).X, 59) << "pointer at 60 mm, grabbed 1 mm inside the key";
    EXPECT_EQ(Key(0).Y, 7);
    EXPECT_EQ(Key(0).Width, 14) << "a move keeps the size";
    EXPECT_EQ(Key(0).Height, 12);
    auto* keyGrid = wxDynamicCast(wxWindow::FindWindowById(kIdKeyGrid, window), wxPropertyGrid);
    ASSERT_NE(keyGrid, nullptr);
    EXPECT_EQ(test::Text(FindRowById(*keyGrid, kIdX)), std::to_string(Key(0).X));
    EXPECT_EQ(test::Text(FindRowById(*keyGrid, kIdY)), std::to_string(Key(0).Y));
}

// Pointer moves sent back to back, faster than the window redraws 60 pictured keys, then the
// release: the key ends under the pointer, whichever moves the window got to see.
TEST_F(MouseEditingWindow, FastDragEndsUnderThePointer) {
    ASSERT_EQ(window->CanvasScale().ScaleX, 1.0f) << "the test expects a 1150 x 698 client area";
    const std::string picture = (std::filesystem::temp_directory_path() /
                                 ("marlo-fast-drag-" + std::to_string(::getpid()) + ".png"))
                                    .string();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 300);
    cairo_surface_write_to_png(surface, picture.c_str());
    cairo_surface_destroy(surface);
    KeyTable& table = window->Table();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SetKeyRect(table[slot], window->CanvasScale(), (slot % 12) * 15, (slot / 12) * 13, 14, 12);
        table[slot].Image = picture;
    }
    window->RedrawCanvas();

    // Key 0 is grabbed 1 mm from its corner; the pointer ends at millimetre (12, 34) plus half.
    const wxPoint from(38, 258);
    const wxPoint to(32 + 12 * 6 + 3, 252 + 34 * 6 + 3);
    // Straight through XTest on a connection of our own, with no wait between the events.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    auto fakeMove = [&](wxPoint client) {
        const wxPoint screen = window->ClientToScreen(client);
        XTestFakeMotionEvent(display, -1, screen.x, screen.y, CurrentTime);
    };
    fakeMove(from);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    ASSERT_TRUE(WaitFor([this] { return window->Table().Selection.Primary() == 0; }));
    for (int step = 1; step <= 10; ++step)
        fakeMove(from + (to - from) * step / 10);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    XCloseDisplay(display);
    EXPECT_TRUE(WaitFor([this] { return Key(0).X == 11 && Key(0).Y == 33; }))
        << "ended at " << Key(0).X << ", " << Key(0).Y;
    std::filesystem::remove(picture);
}

}  // namespace
}  // namespace marlo
