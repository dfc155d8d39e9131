// Several keys selected and edited together on the real window: pointer drags, Shift+click and key
// strokes all go through the X server (wxUIActionSimulator), as a user's would.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/user_settings.h"
#include "app/window_ids.h"
#include "files/layout_file.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "screen_pixels.h"
#include "temp_folder.h"

namespace marlo {
namespace {

// Four keys: slot 0 and slot 1 side by side, slot 2 below slot 0, slot 3 apart lower right.
struct Placed {
    int slot;
    int32_t x, y;
};
const Placed kKeys[] = {{0, 10, 10}, {1, 40, 10}, {2, 10, 30}, {3, 100, 40}};

class ManyKeysWindow : public testing::Test {
protected:
    void SetUp() override {
        window = new CMarlo_UtilityDlg(WithSettings());
        window->Show();
        window->Raise();
        ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
        ASSERT_TRUE(WaitFor([this] { return window->RedrawCount() > 0; }));
        ASSERT_EQ(window->CanvasScale().ScaleX, 1.0f) << "the test expects a 1150 x 698 client";
        // Opened from a file, so undo steps start from these keys.
        KeyTable keys;
        ResetKeyTable(keys, window->CanvasScale());
        for (const Placed& k : kKeys)
            SetKeyRect(keys[k.slot], window->CanvasScale(), k.x, k.y, 20, 10);
        const std::string path = folder.File("keys.ckf");
        ASSERT_TRUE(SaveLayoutFile(path, keys, window->Settings()).Ok);
        window->OpenLayout(path);
        ASSERT_EQ(CountUsedKeys(window->Table()), 4);
        // The pointer enters the fresh window from an empty corner of the canvas, so the first
        // press of a test is not its first event.
        MoveTo(Mm(175, 65));
        for (int i = 0; i < 20; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
    }
    void TearDown() override {
        window->Destroy();
        wxYield();
    }

    StartOptions WithSettings() const {
        StartOptions options;
        options.SettingsPath = settingsPath;
        return options;
    }

    // The client pixel in the middle of millimetre (x, y) at scale 1.
    static wxPoint Mm(int32_t x, int32_t y) { return {32 + 6 * x + 3, 252 + 6 * y + 3}; }
    void MoveTo(const wxPoint& client) {
        sim.MouseMove(window->ClientToScreen(client));
        for (int i = 0; i < 3; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
    }
    void Click(const wxPoint& client) {
        MoveTo(client);
        sim.MouseClick();
        wxYield();
    }
    const KeySelection& Selection() { return window->Table().Selection; }
    wxPoint KeyCorner(int slot) { return {window->Table()[slot].X, window->Table()[slot].Y}; }

    test::TempFolder folder;
    const std::string settingsPath = folder.File("settings.ini");
    CMarlo_UtilityDlg* window = nullptr;
    wxUIActionSimulator sim;
};

TEST_F(ManyKeysWindow, RubberBandSelectsThenOneDragMovesTheGroup) {
    const wxPoint inBand = Mm(33, 25);  // empty canvas the band will cover
    const uint32_t canvas = test::ScreenPixel(*window, inBand);

    MoveTo(Mm(5, 5));
    sim.MouseDown();
    wxYield();
    MoveTo(Mm(25, 20));
    MoveTo(Mm(45, 35));
    ASSERT_TRUE(WaitFor([this] { return Selection().Count() == 3; }));
    EXPECT_EQ(Selection().Slots(), (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(window->KeyGridShown());
    EXPECT_TRUE(WaitFor([&] { return test::ScreenPixel(*window, inBand) != canvas; }))
        << "the band is drawn while the button is held";
    sim.MouseUp();
    wxYield();
    EXPECT_TRUE(WaitFor([&] { return test::ScreenPixel(*window, inBand) == canvas; }))
        << "and gone with the release";
    for (int slot : {0, 1, 2})
        EXPECT_TRUE(Selection().IsMarked(slot)) << slot;

    // A drag on slot 1 takes slot 0 and slot 2 along; slot 3 stays.
    MoveTo(Mm(50, 15));
    sim.MouseDown();
    wxYield();
    MoveTo(Mm(55, 18));
    MoveTo(Mm(60, 20));
    ASSERT_TRUE(WaitFor([this] { return KeyCorner(1) == wxPoint(50, 15); }));
    sim.MouseUp();
    wxYield();
    EXPECT_EQ(KeyCorner(0), wxPoint(20, 15));
    EXPECT_EQ(KeyCorner(2), wxPoint(20, 35));
    EXPECT_EQ(KeyCorner(3), wxPoint(100, 40));
    EXPECT_EQ(Selection().Primary(), 1);
    EXPECT_EQ(window->History().UndoName(), "Move 3 keys");
}

TEST_F(ManyKeysWindow, ShiftClickAddsAndRemovesKeys) {
    Click(Mm(15, 15));
    ASSERT_TRUE(WaitFor([this] { return Selection() == KeySelection::Only(0); }));
    sim.KeyDown(WXK_SHIFT);
    Click(Mm(105, 45));
    ASSERT_TRUE(WaitFor([this] { return Selection().Count() == 2; }));
    EXPECT_EQ(Selection().Primary(), 3);
    Click(Mm(15, 15));
    sim.KeyUp(WXK_SHIFT);
    ASSERT_TRUE(WaitFor([this] { return Selection().Count() == 1; }));
    EXPECT_EQ(Selection(), KeySelection::Only(3));
    EXPECT_EQ(KeyCorner(3), wxPoint(100, 40)) << "a Shift+click moves nothing";
    EXPECT_EQ(KeyCorner(0), wxPoint(10, 10));
}

TEST_F(ManyKeysWindow, SelectAllDeleteAndUndoBringEveryKeyBack) {
    window->AddKeyButton()->SetFocus();
    ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == window->AddKeyButton(); }));
    sim.Char('a', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return Selection().Count() == 4; }));
    EXPECT_EQ(Selection().Primary(), 0) << "the first key in reading order fills the grid";
    sim.Char(WXK_DELETE);
    ASSERT_TRUE(WaitFor([this] { return CountUsedKeys(window->Table()) == 0; }));
    EXPECT_TRUE(window->SettingsGridShown());
    EXPECT_EQ(window->History().UndoName(), "Delete 4 keys");
    sim.Char('z', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return CountUsedKeys(window->Table()) == 4; }));
    EXPECT_EQ(Selection().Count(), 4u);
    for (const Placed& k : kKeys)
        EXPECT_EQ(KeyCorner(k.slot), wxPoint(k.x, k.y)) << k.slot;

    // In the log Ctrl+A selects the text, not the keys.
    Click(Mm(15, 15));
    ASSERT_TRUE(WaitFor([this] { return Selection().Count() == 1; }));
    wxTextCtrl* log = window->LogControl();
    log->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == log; }));
    sim.Char('a', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] {
        long from = 0, to = 0;
        log->GetSelection(&from, &to);
        return to > from;
    }));
    EXPECT_EQ(Selection(), KeySelection::Only(0));
}

TEST_F(ManyKeysWindow, TabWalksTheKeysInReadingOrderOnceTheCanvasIsClicked) {
    window->AddKeyButton()->SetFocus();
    ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == window->AddKeyButton(); }));
    Click(Mm(15, 15));
    ASSERT_TRUE(WaitFor([this] { return Selection() == KeySelection::Only(0); }));
    struct Stroke {
        bool shift;
        int selected;
    };
    for (const Stroke& stroke :
         {Stroke{false, 1}, Stroke{false, 2}, Stroke{true, 1}, Stroke{true, 0}, Stroke{true, 3}}) {
        sim.Char(WXK_TAB, stroke.shift ? wxMOD_SHIFT : wxMOD_NONE);
        EXPECT_TRUE(WaitFor([&] { return Selection() == KeySelection::Only(stroke.selected); }))
            << "to slot " << stroke.selected;
    }
    EXPECT_TRUE(window->KeyGridShown());
    EXPECT_EQ(wxWindow::FindFocus(), window->AddKeyButton()) << "the arrows still reach the key";

    // Once a control takes the focus, Tab moves the focus again.
    window->LogControl()->SetFocus();
    ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == window->LogControl(); }));
    sim.Char(WXK_TAB);
    EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() != window->LogControl(); }));
    EXPECT_EQ(Selection(), KeySelection::Only(3));
}

TEST_F(ManyKeysWindow, SnapToKeysPutsADraggedKeyOnAnEdgeAndIsKeptBetweenRuns) {
    // Off at first: a drag puts slot 3 exactly where the pointer says.
    MoveTo(Mm(105, 45));
    sim.MouseDown();
    wxYield();
    MoveTo(Mm(90, 45));
    MoveTo(Mm(66, 45));
    ASSERT_TRUE(WaitFor([this] { return KeyCorner(3) == wxPoint(61, 40); }));
    sim.MouseUp();
    wxYield();

    wxCommandEvent toggle(wxEVT_MENU, kIdSnapToKeys);
    window->ProcessWindowEvent(toggle);
    EXPECT_TRUE(LoadUserSettings(settingsPath).SnapToKeys);
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(kIdSnapToKeys));

    // Its left edge a millimetre right of slot 1's right edge at 60: snapped, with a guide.
    const wxPoint onGuide(32 + 6 * 60, Mm(0, 2).y);  // above the keys, on the line x = 60 mm
    const uint32_t canvas = test::ScreenPixel(*window, onGuide);
    MoveTo(Mm(65, 45));
    sim.MouseDown();
    wxYield();
    MoveTo(Mm(70, 45));
    MoveTo(Mm(65, 45));
    ASSERT_TRUE(WaitFor([this] { return KeyCorner(3) == wxPoint(60, 40); }));
    EXPECT_TRUE(WaitFor([&] { return test::ScreenPixel(*window, onGuide) != canvas; }))
        << "the guide is drawn";
    sim.MouseUp();
    wxYield();
    EXPECT_TRUE(WaitFor([&] { return test::ScreenPixel(*window, onGuide) == canvas; }))
        << "and gone with the release";
    EXPECT_EQ(KeyCorner(3), wxPoint(60, 40));

    // A window started afterwards snaps as well.
    window->Destroy();
    wxYield();
    window = new CMarlo_UtilityDlg(WithSettings());
    window->Show();
    ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(kIdSnapToKeys));
}

}  // namespace
}  // namespace marlo
