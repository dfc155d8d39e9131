// The canvas on a display scaled by 2 (GDK_SCALE=2): rendered at device pixels, so a grid dot is
// one sharp device pixel rather than a blurred 2 x 2 block.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/main_window.h"
#include "gui_wait.h"

// Last: Xlib defines short macro names (None, Bool, Status).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace marlo {
namespace {

// GDK reads the scale when the shared test main starts the toolkit, after static initialisation.
const bool kDisplayScaledByTwo = ::setenv("GDK_SCALE", "2", 1) == 0;

// What the X server shows in a block of the root window, in device pixels, as 0xRRGGBB.
std::vector<uint32_t> ScreenBlock(int x, int y, int width, int height) {
    std::vector<uint32_t> pixels;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return pixels;
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image != nullptr) {
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column)
                pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF);
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

TEST(HiDpiCanvas, GridDotIsOneDevicePixel) {
    auto* window = new CMarlo_UtilityDlg(StartOptions{});
    window->Show();
    window->Raise();
    ASSERT_TRUE(WaitFor([window] { return window->IsShownOnScreen(); }));
    if (!kDisplayScaledByTwo || window->GetContentScaleFactor() != 2.0) {
        window->Destroy();
        GTEST_SKIP() << "the display is not scaled by 2";
    }
    // The dot's place below assumes the designed size; a smaller screen shrinks the window.
    if (window->CanvasScale().ScaleX != 1.0f) {
        window->Destroy();
        if (std::getenv("MARLO_LARGE_SCREEN") != nullptr)
            ADD_FAILURE() << "the large screen did not come up";
        else
            GTEST_SKIP() << "the screen is too small for the designed size at scale 2";
        return;
    }
    window->Move(0, 0);
    wxYield();
    window->RedrawCanvas();
    wxWindow* panel = window->GetChildren().GetFirst()->GetData();
    panel->Update();
    wxYield();
    wxMilliSleep(200);
    wxYield();

    // At scale 1.0 the keyboard area starts 32 pixels into the canvas; at device pixels 64, and
    // the dot of column 6, row 6 (design pixels) lies at device (64 + 12, 64 + 12) in the canvas.
    const Rect& canvas = window->CanvasScale().CanvasRect;
    const wxPoint origin = panel->ClientToScreen(wxPoint(canvas.left, canvas.top));
    const int dotX = origin.x * 2 + 76;
    const int dotY = origin.y * 2 + 76;
    const std::vector<uint32_t> block = ScreenBlock(dotX - 1, dotY - 1, 3, 3);
    ASSERT_EQ(block.size(), 9u);
    const uint32_t white = 0xFFFFFF;
    const std::vector<uint32_t> expected = {white, white, white, white, 0x808080,
                                            white, white, white, white};
    EXPECT_EQ(block, expected);
    window->Destroy();
    wxYield();
}

}  // namespace
}  // namespace marlo
