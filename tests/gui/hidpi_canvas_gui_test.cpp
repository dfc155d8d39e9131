// The canvas on a display scaled by 2 (GDK_SCALE=2): rendered at device pixels, so a grid dot is
// one sharp device pixel rather than a blurred 2 x 2 block.

#include <gtest/gtest.h>
#include <wx/event.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/main_window.h"
#include "app/window_ids.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "render/canvas_renderer.h"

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

// The smallest box of a w x h block (row by row, 0xRRGGBB) holding every pixel inside the
// region that is not the background colour; empty when there is none.
Rect InkBox(const std::vector<uint32_t>& block, int width, const Rect& region,
            uint32_t background) {
    Rect box{region.right, region.bottom, region.left, region.top};
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            if (block[static_cast<size_t>(y * width + x)] == background)
                continue;
            box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
        }
    }
    return box.IsEmpty() ? Rect{} : box;
}

// The run of pixels of the colour starting at column x of row y.
int RunOf(const std::vector<uint32_t>& block, int width, int x, int y, uint32_t colour) {
    int run = 0;
    while (x + run < width && block[static_cast<size_t>(y * width + x + run)] == colour)
        ++run;
    return run;
}

// A key with a legend and a border on the designed-size window at scale 2, shown from device
// pixels, against the same key drawn at scale 1: the key, its legend and its border all take
// twice the pixels, so the screen shows the proportions of the sheet.
TEST(HiDpiCanvas, LegendsAndBordersGrowWithTheKeys) {
    auto* window = new CMarlo_UtilityDlg(StartOptions{});
    window->Show();
    window->Raise();
    ASSERT_TRUE(WaitFor([window] { return window->IsShownOnScreen(); }));
    if (window->GetContentScaleFactor() != 2.0 || window->CanvasScale().ScaleX != 1.0f) {
        window->Destroy();
        if (std::getenv("MARLO_LARGE_SCREEN") != nullptr)
            ADD_FAILURE() << "the large screen did not come up";
        else
            GTEST_SKIP() << "no display scaled by 2 that holds the designed size";
        return;
    }
    window->Move(0, 0);
    window->Settings().ShowGrid = 0;  // no dots over the key
    KeyInfo& key = window->Table()[0];
    SetKeyRect(key, window->CanvasScale(), 10, 10, 40, 20);
    key.Label = "HH";
    key.FillColor = 0xFFFFFF;
    key.FontColor = 0x000000;
    key.BorderColor = 0x0000FF;  // red
    key.BorderThickness = 3;
    key.Font.lfHeight = -20;

    // Scale 1, as the sheet is drawn: ink of the legend and the border's width.
    CanvasRenderer renderer;
    cairo_surface_t* one =
        renderer.RenderCanvas(window->Table(), window->Settings(), window->CanvasScale());
    ASSERT_NE(one, nullptr);
    const int oneWidth = cairo_image_surface_get_width(one);
    const int oneHeight = cairo_image_surface_get_height(one);
    std::vector<uint32_t> onePixels;
    cairo_surface_flush(one);
    for (int y = 0; y < oneHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(one) + y * cairo_image_surface_get_stride(one));
        onePixels.insert(onePixels.end(), row, row + oneWidth);
    }
    for (uint32_t& pixel : onePixels)
        pixel &= 0xFFFFFF;
    const Rect keyOne{key.AreaRect.left + 32, key.AreaRect.top + 32, key.AreaRect.right + 32,
                      key.AreaRect.bottom + 32};
    const Rect faceOne{keyOne.left + 4, keyOne.top + 4, keyOne.right - 4, keyOne.bottom - 4};
    const Rect inkOne = InkBox(onePixels, oneWidth, faceOne, 0xFFFFFF);
    const int borderOne =
        RunOf(onePixels, oneWidth, keyOne.left, (keyOne.top + keyOne.bottom) / 2, 0xFF0000);
    ASSERT_FALSE(inkOne.IsEmpty());
    ASSERT_EQ(borderOne, 3);

    window->RedrawCanvas();
    wxWindow* panel = window->GetChildren().GetFirst()->GetData();
    panel->Update();
    wxYield();
    wxMilliSleep(200);
    wxYield();
    const Rect& canvas = window->CanvasScale().CanvasRect;
    const wxPoint origin = panel->ClientToScreen(wxPoint(canvas.left, canvas.top));
    const Rect keyTwo{origin.x * 2 + keyOne.left * 2, origin.y * 2 + keyOne.top * 2,
                      origin.x * 2 + keyOne.right * 2, origin.y * 2 + keyOne.bottom * 2};
    const int width = static_cast<int>(keyTwo.Width());
    const int height = static_cast<int>(keyTwo.Height());
    const std::vector<uint32_t> block = ScreenBlock(keyTwo.left, keyTwo.top, width, height);
    ASSERT_EQ(block.size(), static_cast<size_t>(width * height));
    const Rect inkTwo = InkBox(block, width, Rect{8, 8, width - 8, height - 8}, 0xFFFFFF);
    EXPECT_EQ(RunOf(block, width, 0, height / 2, 0xFF0000), 2 * borderOne);
    EXPECT_NEAR(inkTwo.Height(), 2 * inkOne.Height(), 2);
    EXPECT_NEAR(inkTwo.Width(), 2 * inkOne.Width(), 3);
    // Centred in the key as at scale 1.
    EXPECT_NEAR(inkTwo.left + inkTwo.right, 2 * (inkOne.left + inkOne.right - 2 * keyOne.left), 3);
    window->Destroy();
    wxYield();
}

// Key test mode lights a pressed key over the canvas: at scale 2 the light lies on the key, as
// the key's place in client pixels says, not at half of it.
TEST(HiDpiCanvas, ALitKeyIsLitWhereItIs) {
    auto* window = new CMarlo_UtilityDlg(StartOptions{});
    window->Show();
    window->Raise();
    ASSERT_TRUE(WaitFor([window] { return window->IsShownOnScreen(); }));
    if (window->GetContentScaleFactor() != 2.0 || window->CanvasScale().ScaleX != 1.0f) {
        window->Destroy();
        if (std::getenv("MARLO_LARGE_SCREEN") != nullptr)
            ADD_FAILURE() << "the large screen did not come up";
        else
            GTEST_SKIP() << "no display scaled by 2 that holds the designed size";
        return;
    }
    window->Move(0, 0);
    KeyInfo& key = window->Table()[2];
    SetKeyRect(key, window->CanvasScale(), 10, 10, 20,
               10);  // client pixels (92, 312) to (212, 372)
    key.Modify = 0x01;
    key.Keycode = 0x3A;  // Ctrl+F1
    window->RedrawCanvas();
    wxCommandEvent testKeys(wxEVT_MENU, kIdTestKeys);
    window->ProcessWindowEvent(testKeys);
    ASSERT_TRUE(window->InKeyTestMode());
    wxKeyEvent press(wxEVT_CHAR_HOOK);
    press.m_keyCode = WXK_F1;
    press.m_controlDown = true;
    press.SetEventObject(window);
    window->ProcessWindowEvent(press);
    ASSERT_EQ(window->LitKeys(), std::vector<int>{2});

    wxWindow* panel = window->GetChildren().GetFirst()->GetData();
    const wxPoint edge = panel->ClientToScreen(wxPoint(93, 325));  // the key's left edge
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<uint32_t> pixel = ScreenBlock(edge.x * 2 + 1, edge.y * 2 + 1, 1, 1);
        return pixel.size() == 1 && pixel[0] == 0x00C000;
    })) << "no light on the key's edge";
    window->Destroy();
    wxYield();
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
