// Duplicate, copy and paste of keys, the key test mode and recovery copies on the real window.
// Shortcuts go through the X server as a user's key presses would.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/main_window.h"
#include "app/marlo_utility_app.h"
#include "app/window_ids.h"
#include "files/layout_file.h"
#include "files/layout_writer.h"
#include "files/recovery_copy.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "model/key_value.h"
#include "properties_gui_support.h"
#include "screen_pixels.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using test::ScreenPixel;

namespace fs = std::filesystem;

std::string ClipboardText() {
    std::string text;
    if (!wxTheClipboard->Open())
        return text;
    wxTextDataObject plain;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(plain))
        text = plain.GetText().utf8_string();
    wxTheClipboard->Close();
    return text;
}

class KeyTools : public ::testing::Test {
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

    KeyInfo& PlaceKey(int slot, int32_t x, int32_t y, int32_t width, int32_t height) {
        KeyInfo& key = window->Table()[slot];
        SetKeyRect(key, window->CanvasScale(), x, y, width, height);
        window->Table().Selection = KeySelection::Only(slot);
        window->RedrawCanvas();
        return key;
    }

    void FocusOn(wxWindow* target) {
        window->Raise();
        target->SetFocus();
        ASSERT_TRUE(WaitFor([target] { return wxWindow::FindFocus() == target; }))
            << "the focus did not arrive";
    }

    void Menu(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    }

    // A key-down as the toolkit hands it to the window before the focused control.
    void Press(int keyCode, bool ctrl = false) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = keyCode;
        event.m_controlDown = ctrl;
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    }

    bool LogEndsWith(const std::string& end) const {
        const std::string log = window->LogText();
        return log.size() >= end.size() &&
               log.compare(log.size() - end.size(), end.size(), end) == 0;
    }

    // Lets the window handle what is queued, for when the check is that nothing happens.
    static void Settle() {
        for (int i = 0; i < 20; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
    }

    CMarlo_UtilityDlg* window = nullptr;
    wxUIActionSimulator sim;
};

TEST_F(KeyTools, CtrlDCtrlCAndCtrlVDuplicateCopyAndPasteTheSelectedKey) {
    PlaceKey(0, 10, 10, 20, 10).Label = "Tea";
    FocusOn(window->AddKeyButton());

    sim.Char('d', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return CountUsedKeys(window->Table()) == 2; }));
    const KeyInfo& copy = window->Table()[1];
    EXPECT_EQ(copy.Label, "Tea");
    EXPECT_EQ(copy.X, 12);
    EXPECT_EQ(copy.Y, 12);
    EXPECT_EQ(window->Table().Selection.Primary(), 1);
    EXPECT_TRUE(window->KeyGridShown());

    FocusOn(window->AddKeyButton());
    sim.Char('c', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([] {
        return ClipboardText().find("\"Label\":\"Tea\"") != std::string::npos;
    })) << ClipboardText();
    EXPECT_EQ(ClipboardText().rfind("{\"slot\":1,", 0), 0u);

    sim.Char('v', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return CountUsedKeys(window->Table()) == 3; }));
    EXPECT_EQ(window->Table()[2].X, 14);
    EXPECT_EQ(window->Table()[2].Y, 14);
    EXPECT_EQ(window->Table().Selection.Primary(), 2);
}

TEST_F(KeyTools, CopyAndPasteInTheLogStayTextAndOtherTextDoesNotPaste) {
    PlaceKey(0, 10, 10, 20, 10);
    wxTextCtrl* log = window->LogControl();
    FocusOn(log);
    log->SetSelection(0, 8);  // "Keyboard"
    sim.Char('c', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([] { return ClipboardText() == "Keyboard"; })) << ClipboardText();
    sim.Char('v', wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(CountUsedKeys(window->Table()), 1);
    EXPECT_EQ(window->LogText(), "Keyboard is disconnected! \r\n");

    FocusOn(window->AddKeyButton());
    sim.Char('v', wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(CountUsedKeys(window->Table()), 1) << "plain text is not a key";
}

TEST_F(KeyTools, DuplicateAndPasteIntoAFullTableSayKeyIsFull) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        PlaceKey(slot, slot % 18 * 10, slot / 18 * 10, 5, 5);
    FocusOn(window->AddKeyButton());
    Menu(wxID_COPY);
    const KeyTable full = window->Table();
    wxTEST_DIALOG(Menu(kIdDuplicateKey),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Key is full! (duplicate)"));
    wxTEST_DIALOG(Menu(wxID_PASTE),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Key is full! (paste)"));
    EXPECT_EQ(window->Table(), full);

    Menu(wxID_DELETE);
    EXPECT_EQ(CountUsedKeys(window->Table()), kSlotCount - 1);
    EXPECT_EQ(window->Table().Selection.Primary(), -1);
    EXPECT_TRUE(window->SettingsGridShown());
}

TEST_F(KeyTools, ClashMarksShowOnTheScreenFollowTheKeysAndStayOutOfExports) {
    KeyInfo& first = PlaceKey(2, 10, 10, 20, 10);  // client pixels (92, 312) to (212, 372)
    KeyInfo& second = PlaceKey(4, 60, 10, 20, 10);
    for (KeyInfo* key : {&first, &second})
        SetKeyValue(*key, {0x01, 0x3A});  // Ctrl+F1
    window->Table().Selection.Clear();
    window->RedrawCanvas();
    const wxPoint outline(92, 340);
    const wxPoint corner(208, 315);
    constexpr uint32_t face = 0xD3D3D3;
    constexpr uint32_t red = 0xFF0000;
    ASSERT_TRUE(WaitFor([&] { return ScreenPixel(*window, corner) == face; }));
    test::TempFolder folder;
    window->RenderExportBitmap((folder.Path() / "plain.bmp").string());

    Menu(kIdShowKeyValueClashes);
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(kIdShowKeyValueClashes));
    EXPECT_EQ(window->MarkedClashes(), (std::vector<int>{2, 4}));
    for (const wxPoint& at : {outline, corner})
        EXPECT_TRUE(WaitFor([&] { return ScreenPixel(*window, at) == red; }))
            << at.x << "," << at.y << ": " << std::hex << ScreenPixel(*window, at);
    window->RenderExportBitmap((folder.Path() / "marked.bmp").string());
    EXPECT_EQ(test::ReadFile((folder.Path() / "plain.bmp").string()),
              test::ReadFile((folder.Path() / "marked.bmp").string()))
        << "the legend sheet never shows clash marks";

    // The other key takes another value: Key3's own pixels stay as they were, yet its mark goes.
    SetKeyValue(second, {0x01, 0x3B});
    window->RedrawCanvas();
    EXPECT_TRUE(window->MarkedClashes().empty());
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(*window, corner) == face; }))
        << std::hex << ScreenPixel(*window, corner);

    SetKeyValue(second, {0x01, 0x3A});
    window->RedrawCanvas();
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(*window, corner) == red; }));
    Menu(kIdShowKeyValueClashes);
    EXPECT_FALSE(window->GetMenuBar()->IsChecked(kIdShowKeyValueClashes));
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(*window, corner) == face; }));
}

TEST_F(KeyTools, TestModeLightsTheMatchingKeysForASecondAndTakesEveryKeyAsInput) {
    KeyInfo& key = PlaceKey(2, 10, 10, 20, 10);  // client pixels (92, 312) to (212, 372)
    key.Modify = 0x01;
    key.Keycode = 0x3A;  // Ctrl+F1
    FocusOn(window->AddKeyButton());
    const wxPoint outline(93, 325);       // on the left edge, clear of the handles
    constexpr uint32_t unlit = 0xD3D3D3;  // the key's face
    ASSERT_TRUE(WaitFor([&] { return ScreenPixel(*window, outline) == unlit; }));

    Menu(kIdTestKeys);
    EXPECT_TRUE(window->InKeyTestMode());
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(kIdTestKeys));
    EXPECT_TRUE(LogEndsWith("Key test mode on\r\n"));

    Press(WXK_F1, true);
    EXPECT_EQ(window->LitKeys(), std::vector<int>{2});
    EXPECT_TRUE(LogEndsWith("Key3 (Ctrl+F1)\r\n"));
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(*window, outline) == 0x00C000; }))
        << std::hex << ScreenPixel(*window, outline);

    // Arrows, Delete and Escape are test input: the key neither moves nor goes.
    Press(WXK_LEFT);
    Press(WXK_DELETE);
    EXPECT_TRUE(LogEndsWith("No key sends Left\r\nNo key sends Del\r\n"));
    EXPECT_EQ(key.X, 10);
    EXPECT_EQ(CountUsedKeys(window->Table()), 1);

    test::TempFolder folder;
    window->RenderExportBitmap((folder.Path() / "lit.bmp").string());
    EXPECT_TRUE(WaitFor([this] { return window->LitKeys().empty(); })) << "light stays on";
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(*window, outline) == unlit; }));
    window->RenderExportBitmap((folder.Path() / "unlit.bmp").string());
    EXPECT_EQ(test::ReadFile((folder.Path() / "lit.bmp").string()),
              test::ReadFile((folder.Path() / "unlit.bmp").string()))
        << "the legend sheet never shows lit keys";

    // Ctrl+T from the keyboard leaves the mode, and the arrows move keys again.
    FocusOn(window->AddKeyButton());
    sim.Char('t', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return !window->InKeyTestMode(); }));
    EXPECT_TRUE(LogEndsWith("Key test mode off\r\n"));
    EXPECT_FALSE(window->GetMenuBar()->IsChecked(kIdTestKeys));
    window->Table().Selection = KeySelection::Only(2);
    Press(WXK_LEFT);
    EXPECT_EQ(key.X, 9);
}

class RecoveryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        recovery = (scratch.Path() / "state" / "marlo-utility").string();
        fs::create_directories(recovery);
        // What a window killed with its layout unsaved leaves: its copy and its unlocked lock.
        const Scale scale;
        KeyTable table;
        ResetKeyTable(table, scale);
        SetKeyRect(table[4], scale, 10, 10, 15, 12);
        table[4].Label = "Tea";
        std::ofstream(recovery + "/window-999999-qwerty.ckf", std::ios::binary)
            << WriteLayout(table, KeyboardSettings{});
        std::ofstream(recovery + "/window-999999-qwerty.lock");
    }
    void TearDown() override {
        if (window != nullptr)
            window->Destroy();
        wxYield();
    }

    // Starts a window as the program does and answers its question at start-up.
    void StartAnswering(int answer) {
        StartOptions options;
        options.RecoveryFolder = recovery;
        const auto start = [&] {
            window = new CMarlo_UtilityDlg(options);
            window->Show();
            WaitFor([this] { return window->IsShownOnScreen() && answered(); });
        };
        wxTEST_DIALOG(start(), wxExpectModal<wxMessageDialog>(answer).Describe("restore?"));
    }

    // The question was answered once the left copy is gone.
    bool answered() const { return !fs::exists(recovery + "/window-999999-qwerty.ckf"); }

    size_t FilesInFolder() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(recovery), fs::directory_iterator()));
    }

    test::TempFolder scratch;
    std::string recovery;
    CMarlo_UtilityDlg* window = nullptr;
};

TEST_F(RecoveryWindow, RestoreShowsTheKeysUnsavedKeepsACopyUntilSavedAndLeavesNothing) {
    StartAnswering(wxID_YES);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Table()[4].Label, "Tea");
    EXPECT_EQ(CountUsedKeys(window->Table()), 1);
    EXPECT_TRUE(window->LayoutUnsaved());
    EXPECT_FALSE(fs::exists(recovery + "/window-999999-qwerty.lock"));
    const std::string copy = window->RecoveryCopyPath();
    ASSERT_NE(copy, "");
    EXPECT_TRUE(fs::exists(copy));

    // A second window starting now is not offered this window's copy.
    StartOptions options;
    options.RecoveryFolder = recovery;
    auto* second = new CMarlo_UtilityDlg(options);
    WaitFor([] { return false; });  // its question would come up here, and fail the test
    EXPECT_EQ(CountUsedKeys(second->Table()), 0);
    second->Destroy();
    wxYield();
    EXPECT_TRUE(fs::exists(copy));

    window->SaveLayout((scratch.Path() / "saved.ckf").string());
    EXPECT_FALSE(window->LayoutUnsaved());
    EXPECT_FALSE(fs::exists(copy));

    // A change after the save gets a copy again; a close where the user drops the work removes
    // it and its lock.
    SetKeyRect(window->Table()[4], window->CanvasScale(), 11, 10, 15, 12);
    window->CheckRecoveryCopy();
    EXPECT_TRUE(fs::exists(copy));
    wxTEST_DIALOG(EXPECT_TRUE(window->Close()),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("save before closing?"));
    ASSERT_TRUE(WaitFor([this] { return FilesInFolder() == 0; }));
    window = nullptr;
}

// The session ends (a close nobody may refuse) with unsaved work: the copy is brought in step and
// kept, and the next window to start is offered it.
TEST_F(RecoveryWindow, ACloseThatCannotBeRefusedKeepsTheUnsavedWork) {
    StartAnswering(wxID_YES);
    ASSERT_NE(window, nullptr);
    // The left copy named no file: the log says so and Save starts at no file.
    EXPECT_NE(window->LogText().find("Restored unsaved work from "), std::string::npos);
    EXPECT_NE(window->LogText().find(" (not saved to any file)\r\n"), std::string::npos);
    EXPECT_EQ(window->LayoutFilePath(), "");
    window->Table()[4].Label = "Green tea";  // changed since the last copy
    window->Close(true);
    window = nullptr;
    wxYield();
    EXPECT_EQ(FilesInFolder(), 2u) << "the copy and its lock file";
    std::optional<LeftRecoveryCopy> left = ClaimLeftRecoveryCopy(recovery);
    ASSERT_TRUE(left.has_value());
    const RecoveredWork work = left->Read(Scale{}, KeyboardSettings{});
    ASSERT_TRUE(work.layout.Ok) << work.layout.Reason;
    EXPECT_EQ(work.layout.table[4].Label, "Green tea");
}

// Started with a file while another layout's unsaved work waits: restoring says what the window
// now shows, and Ctrl+S saves the work into its own file, never over the one opened.
TEST_F(RecoveryWindow, RestoringOverAFileOpenedAtStartSavesToTheWorksOwnFile) {
    const Scale scale;
    const std::string opened = scratch.File("coffee.ckf");
    KeyTable coffee;
    ResetKeyTable(coffee, scale);
    SetKeyRect(coffee[0], scale, 40, 10, 20, 12);
    coffee[0].Label = "Coffee";
    test::WriteFile(opened, WriteLayout(coffee, KeyboardSettings{}));
    const std::string coffeeBytes = test::ReadFile(opened);
    const std::string tea = scratch.File("tea.ckf");
    test::WriteFile(tea, "[Setting2]\r\n");

    // The copy a window left with tea.ckf's unsaved work, last written at 14:02 today.
    const std::string copy = recovery + "/window-999999-qwerty.ckf";
    KeyTable work;
    ResetKeyTable(work, scale);
    SetKeyRect(work[4], scale, 10, 10, 15, 12);
    work[4].Label = "Tea";
    test::WriteFile(copy, RecoveryCopyBytes(work, KeyboardSettings{}, tea));
    std::time_t now = std::time(nullptr);
    std::tm at{};
    localtime_r(&now, &at);
    at.tm_hour = 14;
    at.tm_min = 2;
    at.tm_sec = 0;
    at.tm_isdst = -1;
    fs::last_write_time(copy, std::chrono::file_clock::from_sys(
                                  std::chrono::system_clock::from_time_t(std::mktime(&at))));

    // As the program starts with a file on its command line, with the state folder of this test.
    const std::string stateBefore = std::getenv("XDG_STATE_HOME");
    ::setenv("XDG_STATE_HOME", scratch.File("state").c_str(), 1);
    CommandLine commandLine;
    commandLine.LayoutPath = opened;
    std::string question;
    wxTEST_DIALOG(
        {
            window = StartMainWindow(commandLine, "Marlo_Utility");
            WaitFor([this] { return window->IsShownOnScreen() && answered(); });
        },
        AnswerDialog<wxMessageDialog>([&](wxMessageDialog& dialog) {
            question = dialog.GetMessage().utf8_string();
            return wxID_YES;  // Restore, the default button: what one Enter does
        }));
    ::setenv("XDG_STATE_HOME", stateBefore.c_str(), 1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(question,
              "A window that did not close properly left unsaved work from 14:02 (changes to " +
                  tea + ").\nRestoring it replaces the layout of " + opened +
                  " on the screen; that file stays as it is.\nRestore it?");
    EXPECT_EQ(window->LogText(),
              "Keyboard is disconnected! \r\nOpen File Success!\r\nRestored unsaved work from "
              "14:02 (changes to " +
                  tea + ")\r\n");
    EXPECT_EQ(window->Table()[4].Label, "Tea");
    EXPECT_EQ(CountUsedKeys(window->Table()), 1);
    EXPECT_TRUE(window->LayoutUnsaved());

    // Ctrl+S from the keyboard writes the work's own file without a dialog.
    window->Raise();
    window->AddKeyButton()->SetFocus();
    ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == window->AddKeyButton(); }));
    wxUIActionSimulator sim;
    sim.Char('s', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return !window->LayoutUnsaved(); }));
    EXPECT_EQ(test::ReadFile(opened), coffeeBytes) << "the file opened at start is untouched";
    const LayoutOpenResult saved = OpenLayoutFile(tea, scale, KeyboardSettings{});
    ASSERT_TRUE(saved.Ok) << saved.Reason;
    EXPECT_EQ(saved.Table[4].Label, "Tea");
    EXPECT_FALSE(window->LayoutUnsaved());
}

TEST_F(RecoveryWindow, DiscardRemovesTheCopyAndStartsEmpty) {
    StartAnswering(wxID_NO);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CountUsedKeys(window->Table()), 0);
    EXPECT_FALSE(window->LayoutUnsaved());
    EXPECT_EQ(FilesInFolder(), 0u);
}

}  // namespace
}  // namespace marlo
