// The main window's shell: start-up state, redraw timer, keyboard commands, device and file
// commands, each driven through the real window.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/main_window.h"
#include "app/marlo_utility_app.h"
#include "files/layout_file.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "properties_gui_support.h"
#include "temp_folder.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;

// Delivers a key-down to the window the way the toolkit does before the focused control sees
// it; returns true when the window passed it on.
bool PressKey(CMarlo_UtilityDlg* window, int keyCode) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = keyCode;
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    return event.GetSkipped();
}

void Click(wxButton* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

class MainWindow : public ::testing::Test {
protected:
    void TearDown() override {
        if (window != nullptr)
            window->Destroy();
        wxYield();
    }

    void Start(const CommandLine& commandLine = {}) {
        window = StartMainWindow(commandLine, "Marlo_Utility");
        ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
    }

    // Puts a selected key at slot 0 as a mouse placement would leave it.
    void SelectNewKey(int32_t x, int32_t y, int32_t width, int32_t height) {
        SetKeyRect(window->Table()[0], window->CanvasScale(), x, y, width, height);
        SelectKey(window->Table(), 0);
    }

    void FocusOn(wxWindow* target) {
        target->SetFocus();
        ASSERT_TRUE(WaitFor([target] { return wxWindow::FindFocus() == target; }))
            << "the focus did not arrive";
    }

    CMarlo_UtilityDlg* window = nullptr;
};

TEST_F(MainWindow, StartsDisconnectedWithTheSettingsGridAtTheDesignSize) {
    Start();
    EXPECT_EQ(window->LogText(), "Keyboard is disconnected! \r\n");
    EXPECT_FALSE(window->ReadButton()->IsEnabled());
    EXPECT_FALSE(window->WriteButton()->IsEnabled());
    EXPECT_TRUE(window->SettingsGridShown());
    EXPECT_FALSE(window->KeyGridShown());
    EXPECT_EQ(window->GetTitle(), "Quorvin   -   Intelligent custom function software");
    EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == window->AddKeyButton(); }));

    EXPECT_EQ(window->GetClientSize(), wxSize(1150, 698));
    EXPECT_EQ(window->CanvasScale().ScaleX, 1.0f);
    EXPECT_EQ(window->CanvasScale().ScaleY, 1.0f);
    // Controls sit at their dialog-unit places (1.5 x 1.625 pixels per unit).
    EXPECT_EQ(window->AddKeyButton()->GetRect(), wxRect(27, 67, 66, 52));
    EXPECT_EQ(window->LogControl()->GetRect(), wxRect(746, 16, 390, 171));

    EXPECT_EQ(window->Table().SelectedKey, -1);
    EXPECT_EQ(CountUsedKeys(window->Table()), 0);
    EXPECT_EQ(window->Settings(), KeyboardSettings{});
}

TEST_F(MainWindow, ActivationRedrawsAtOnceAndAgainAfterTheTimer) {
    Start();
    // Let any activation of the start settle, timer included.
    int settled = -1;
    WaitFor([&] {
        const bool quiet = window->RedrawCount() == settled;
        settled = window->RedrawCount();
        wxMilliSleep(250);
        return quiet;
    });

    const int before = window->RedrawCount();
    wxActivateEvent first(wxEVT_ACTIVATE, true);
    window->ProcessWindowEvent(first);
    wxActivateEvent second(wxEVT_ACTIVATE, false);
    window->ProcessWindowEvent(second);
    EXPECT_EQ(window->RedrawCount(), before + 2);
    // The second activation restarted the timer: one more redraw, not two.
    ASSERT_TRUE(WaitFor([&] { return window->RedrawCount() == before + 3; }));
    wxMilliSleep(300);
    wxYield();
    EXPECT_EQ(window->RedrawCount(), before + 3);
}

TEST_F(MainWindow, EscapeIsSwallowed) {
    Start();
    FocusOn(window->AddKeyButton());
    EXPECT_FALSE(PressKey(window, WXK_ESCAPE));
    wxYield();
    EXPECT_TRUE(window->IsShown());
    EXPECT_FALSE(window->IsBeingDeleted());
}

TEST_F(MainWindow, ArrowsMoveTheSelectedKeyOnlyFromAFocusWindow) {
    CommandLine commandLine;
    test::TempFolder folder;
    commandLine.SimulatedKeyboardPath = (folder.Path() / "keyboard.sim").string();
    Start(commandLine);  // a connected keyboard enables the transfer buttons, so they take focus
    SelectNewKey(10, 10, 5, 5);

    FocusOn(window->LogControl());
    EXPECT_FALSE(PressKey(window, WXK_RIGHT));
    EXPECT_FALSE(PressKey(window, WXK_DOWN));
    EXPECT_EQ(window->Table()[0].X, 11);
    EXPECT_EQ(window->Table()[0].Y, 11);

    FocusOn(window->AddKeyButton());
    EXPECT_FALSE(PressKey(window, WXK_LEFT));
    EXPECT_EQ(window->Table()[0].X, 10);

    // The transfer buttons keep ordinary dialog navigation.
    FocusOn(window->WriteButton());
    EXPECT_TRUE(PressKey(window, WXK_LEFT));
    EXPECT_EQ(window->Table()[0].X, 10);

    // Without a selection the arrows are not ours either.
    FocusOn(window->LogControl());
    window->Table().SelectedKey = -1;
    EXPECT_TRUE(PressKey(window, WXK_UP));
    EXPECT_EQ(window->Table()[0].Y, 11);
}

TEST_F(MainWindow, DeleteFromTheLogRemovesTheSelectedKey) {
    Start();
    SelectNewKey(20, 20, 6, 6);
    FocusOn(window->LogControl());

    EXPECT_TRUE(PressKey(window, WXK_DELETE));  // the log sees it too
    EXPECT_EQ(window->Table().SelectedKey, -1);
    EXPECT_TRUE(IsFreeSlot(window->Table(), 0));
    EXPECT_TRUE(window->SettingsGridShown());
    EXPECT_FALSE(window->KeyGridShown());
    EXPECT_EQ(window->LogText(), "Keyboard is disconnected! \r\n");  // nothing removed or added
}

TEST_F(MainWindow, WriteThenReadThroughTheSimulatedKeyboard) {
    test::TempFolder folder;
    CommandLine commandLine;
    commandLine.SimulatedKeyboardPath = (folder.Path() / "keyboard.sim").string();
    Start(commandLine);
    ASSERT_TRUE(window->ReadButton()->IsEnabled());
    ASSERT_TRUE(window->WriteButton()->IsEnabled());

    // A fresh simulated keyboard holds no configuration yet.
    Click(window->ReadButton());
    EXPECT_EQ(window->LogText(),
              "Keyboard is connected!\r\nRead From Keyboard Success!\r\n"
              "Keyboard is Uninitialized!\r\n");

    SelectNewKey(10, 5, 20, 15);
    window->Table()[0].Keycode = 0x04;
    window->Settings().TouchDelay = 7;
    Click(window->WriteButton());
    EXPECT_TRUE(fs::exists(commandLine.SimulatedKeyboardPath));

    window->Table()[0].Keycode = 0;
    window->Settings().TouchDelay = 3;
    Click(window->ReadButton());
    EXPECT_EQ(window->LogText(),
              "Keyboard is connected!\r\nRead From Keyboard Success!\r\n"
              "Keyboard is Uninitialized!\r\nWrite To Keyboard Success!\r\n"
              "Read From Keyboard Success!\r\n");
    EXPECT_EQ(window->Table()[0].X, 10);
    EXPECT_EQ(window->Table()[0].Width, 20);
    EXPECT_EQ(window->Table()[0].Keycode, 0x04);
    EXPECT_EQ(window->Table()[0].KeycodeName, "a");
    EXPECT_EQ(window->Table().SelectedKey, -1);
    EXPECT_EQ(window->Settings().TouchDelay, 7);
    EXPECT_TRUE(window->SettingsGridShown());
}

TEST_F(MainWindow, OpensTheLayoutNamedOnTheCommandLine) {
    test::TempFolder folder;
    const std::string layout = (folder.Path() / "shop.ckf").string();
    {
        const Scale scale;
        KeyTable table;
        ResetKeyTable(table, scale);
        SetKeyRect(table[2], scale, 30, 20, 12, 9);
        table[2].Label = "Coffee";
        KeyboardSettings settings;
        settings.ShowGrid = 0;
        ASSERT_TRUE(SaveLayoutFile(layout, table, settings).Ok);
    }
    CommandLine commandLine;
    commandLine.LayoutPath = layout;
    Start(commandLine);

    EXPECT_EQ(window->LogText(), "Keyboard is disconnected! \r\nOpen File Success!\r\n");
    EXPECT_EQ(window->Table()[2].Label, "Coffee");
    EXPECT_EQ(window->Table()[2].Width, 12);
    EXPECT_EQ(window->Settings().ShowGrid, 0);
    EXPECT_TRUE(window->SettingsGridShown());
}

TEST_F(MainWindow, MissingLayoutFileIsReportedAndChangesNothing) {
    CommandLine commandLine;
    commandLine.LayoutPath = "/nonexistent/folder/shop.ckf";
    Start(commandLine);
    EXPECT_EQ(window->LogText(), "Keyboard is disconnected! \r\nOpen File Fail!\r\n");
    EXPECT_EQ(CountUsedKeys(window->Table()), 0);
}

TEST_F(MainWindow, SaveGoesThroughTheFileDialog) {
    Start();
    test::TempFolder folder;
    const std::string path = (folder.Path() / "saved.ckf").string();
    SelectNewKey(1, 2, 8, 8);
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    MARLO_EXPECT_DIALOGS(window->ProcessWindowEvent(save),
                         wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
    EXPECT_EQ(window->LogText(), "Keyboard is disconnected! \r\nSave File Success!\r\n");
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(MainWindow, ExportBitmapWritesTheSheetAndDropsTheHandles) {
    Start();
    test::TempFolder folder;
    const std::string path = (folder.Path() / "sheet.bmp").string();
    SelectNewKey(5, 5, 10, 10);
    wxCommandEvent exportBitmap(wxEVT_MENU,
                                window->GetMenuBar()->FindMenuItem("File", "Export Bitmap"));
    MARLO_EXPECT_DIALOGS(window->ProcessWindowEvent(exportBitmap),
                         wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
    ASSERT_TRUE(fs::exists(path));
    // A 1150 x 478 canvas at the depth-24 screen's 32 bits per pixel: 54 + 4600 x 478 bytes.
    EXPECT_EQ(fs::file_size(path), 2198854u);
    EXPECT_EQ(window->Table()[0].Selected, 0);
    EXPECT_EQ(window->Table().SelectedKey, 0);
}

TEST_F(MainWindow, AddKeyOnAFullTableSaysSoInABox) {
    Start();
    for (int slot = 0; slot < kSlotCount; ++slot)
        SetKeyRect(window->Table()[slot], window->CanvasScale(), slot % 30 * 6, slot / 30 * 6, 5,
                   5);
    MARLO_EXPECT_DIALOGS(Click(window->AddKeyButton()),
                         wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Key is full!"));
    EXPECT_EQ(window->LogText(), "Keyboard is disconnected! \r\n");
}

TEST_F(MainWindow, MessagesGoInAtTheCaret) {
    Start();
    window->AppendLog("second\r\n");
    window->LogControl()->SetInsertionPoint(0);
    window->AppendLog("first\r\n");
    EXPECT_EQ(window->LogText(), "first\r\nKeyboard is disconnected! \r\nsecond\r\n");
    // The caret follows the inserted text.
    window->AppendLog("after first\r\n");
    EXPECT_EQ(window->LogText(),
              "first\r\nafter first\r\nKeyboard is disconnected! \r\nsecond\r\n");
}

}  // namespace
}  // namespace marlo
