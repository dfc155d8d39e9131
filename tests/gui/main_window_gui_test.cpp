// The main window's shell: start-up state, redraw timer, keyboard commands, device and file
// commands, each driven through the real window.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/dialog_units.h"
#include "app/main_window.h"
#include "app/marlo_utility_app.h"
#include "app/window_ids.h"
#include "files/layout_file.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "properties/grid_data_ids.h"
#include "properties/property_grid_binding.h"
#include "properties_gui_support.h"
#include "screen_pixels.h"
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

void Menu(CMarlo_UtilityDlg* window, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    window->ProcessWindowEvent(event);
}

wxString MenuText(CMarlo_UtilityDlg* window, int id) {
    return window->GetMenuBar()->FindItem(id)->GetItemLabelText();
}

// Answers a file dialog with a path after noting where it started.
class AnswerFileDialog : public wxExpectModalBase<wxFileDialog, AnswerFileDialog> {
public:
    AnswerFileDialog(std::string answer, std::string* startedAt)
        : answer_(std::move(answer)), startedAt_(startedAt) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override {
        *startedAt_ = (dialog->GetDirectory() + "|" + dialog->GetFilename()).utf8_string();
        if (answer_.empty())
            return wxID_CANCEL;
        dialog->SetPath(wxString::FromUTF8(answer_));
        return wxID_OK;
    }

private:
    std::string answer_;
    std::string* startedAt_;
};

// The button is at least as large as one that fits its label exactly, so its text shows whole.
void ExpectLabelShownInFull(wxButton* button) {
    auto* exact = new wxButton(button->GetParent(), wxID_ANY, button->GetLabel(), wxDefaultPosition,
                               wxDefaultSize, wxBU_EXACTFIT);
    exact->Hide();
    const wxSize needed = exact->GetBestSize();
    exact->Destroy();
    EXPECT_LE(needed.x, button->GetSize().x) << button->GetLabel();
    EXPECT_LE(needed.y, button->GetSize().y) << button->GetLabel();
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
        window->Table().Selection = KeySelection::Only(0);
    }

    void FocusOn(wxWindow* target) {
        target->SetFocus();
        ASSERT_TRUE(WaitFor([target] { return wxWindow::FindFocus() == target; }))
            << "the focus did not arrive";
    }

    wxWindow* Canvas() const { return window->AddKeyButton()->GetParent(); }

    void MouseAt(wxEventType type, const wxPoint& at, bool leftDown) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        event.SetEventObject(Canvas());
        Canvas()->ProcessWindowEvent(event);
    }

    // A client point mm millimetres right of and below the keyboard area's top-left corner.
    wxPoint AreaPoint(int mmX, int mmY) const {
        const Scale& scale = window->CanvasScale();
        return wxPoint(scale.KeyboardArea.left + static_cast<int>(mmX * 6 * scale.ScaleX) + 1,
                       scale.KeyboardArea.top + static_cast<int>(mmY * 6 * scale.ScaleY) + 1);
    }

    // "Add Key" and a click, as a user places a key: it is selected and the key grid shows it.
    void PlaceKeyAt(int mmX, int mmY) {
        Click(window->AddKeyButton());
        MouseAt(wxEVT_LEFT_DOWN, AreaPoint(mmX, mmY), true);
        MouseAt(wxEVT_LEFT_UP, AreaPoint(mmX, mmY), false);
        ASSERT_TRUE(window->KeyGridShown());
    }

    wxPropertyGrid* Grid(wxWindowID id) const {
        return wxDynamicCast(wxWindow::FindWindowById(id, window), wxPropertyGrid);
    }

    // Opens the row's in-place editor and types the text into it, without Enter.
    void TypeWithoutEnter(wxWindowID gridId, int dataId, const wxString& text) {
        wxPropertyGrid* grid = Grid(gridId);
        ASSERT_NE(grid, nullptr);
        wxPGProperty* row = FindRowById(*grid, dataId);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(grid->SelectProperty(row, true));
        auto* editor = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
        ASSERT_NE(editor, nullptr);
        editor->SetValue(text);  // as typing does, the grid hears of the change
        ASSERT_TRUE(grid->IsEditorsValueModified());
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
    // At the designed size each button's text is one line, whole.
    const std::pair<wxButton*, const char*> buttons[] = {
        {window->AddKeyButton(), "Add Key"},
        {window->ReadButton(), "Read From Keyboard"},
        {window->WriteButton(), "Write To Keyboard"}};
    for (const auto& [button, text] : buttons) {
        EXPECT_EQ(button->GetLabel(), text);
        ExpectLabelShownInFull(button);
    }

    EXPECT_EQ(window->Table().Selection.Primary(), -1);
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
    window->Table().Selection.Clear();
    EXPECT_TRUE(PressKey(window, WXK_UP));
    EXPECT_EQ(window->Table()[0].Y, 11);
}

TEST_F(MainWindow, DeleteFromTheLogRemovesTheSelectedKey) {
    Start();
    SelectNewKey(20, 20, 6, 6);
    FocusOn(window->LogControl());

    EXPECT_TRUE(PressKey(window, WXK_DELETE));  // the log sees it too
    EXPECT_EQ(window->Table().Selection.Primary(), -1);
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
    EXPECT_EQ(window->Table().Selection.Primary(), -1);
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

// A layout copied to the till with its pictures: one stored as a path on the machine it was made
// on shows from beside the layout; two hostile icons (a 16384 x 16384 PNG in an entry, an entry
// pointing a gigabyte past the end) leave their keys' face colour, and the window lives on.
TEST_F(MainWindow, MovedPicturesShowAndHostileOnesLeaveTheFace) {
    test::TempFolder folder;
    const std::string data = MARLO_TEST_DATA_DIR;
    fs::copy_file(data + "/fuzz/picture/rgb-6x4.bmp", folder.Path() / "coffee.bmp");
    const std::string layout = (folder.Path() / "till.ckf").string();
    {
        const Scale scale;
        KeyTable table;
        ResetKeyTable(table, scale);
        const std::string images[] = {
            "C:\\pics\\coffee.bmp", data + "/canvas/huge_entry.ico",
            data + "/fuzz/picture/picture-oom-87d1faab1d8d819675bb598462e0d599a3cc36bf"};
        for (int slot = 0; slot < 3; ++slot) {
            KeyInfo& key = table[slot];
            SetKeyRect(key, scale, 10 + 30 * slot, 10, 20, 20);
            key.Label.clear();
            key.BorderThickness = 0;
            key.FillColor = 0x00FF00;
            key.Image = images[slot];
        }
        KeyboardSettings settings;
        settings.ShowGrid = 0;
        ASSERT_TRUE(SaveLayoutFile(layout, table, settings).Ok);
    }
    CommandLine commandLine;
    commandLine.LayoutPath = layout;
    Start(commandLine);
    auto centre = [this](int slot) { return AreaPoint(20 + 30 * slot, 20); };
    for (const int slot : {1, 2}) {
        EXPECT_TRUE(WaitFor([&] { return test::ScreenPixel(*window, centre(slot)) == 0x00FF00; }))
            << "slot " << slot << ": " << std::hex << test::ScreenPixel(*window, centre(slot));
    }
    // Every pixel of the bitmap has blue 200.
    EXPECT_EQ(test::ScreenPixel(*window, centre(0)) & 0xFF, 200u);
    EXPECT_EQ(window->Table()[0].Image, "C:\\pics\\coffee.bmp");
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
    EXPECT_FALSE(window->Table().Selection.IsMarked(0));
    EXPECT_EQ(window->Table().Selection.Primary(), 0);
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

// Values typed into a grid without Enter are what every command acts on.
TEST_F(MainWindow, WriteSendsValuesTypedWithoutEnter) {
    test::TempFolder folder;
    CommandLine commandLine;
    commandLine.SimulatedKeyboardPath = (folder.Path() / "keyboard.sim").string();
    Start(commandLine);
    PlaceKeyAt(10, 10);
    TypeWithoutEnter(kIdKeyGrid, kIdWidth, "8");
    Click(window->WriteButton());
    EXPECT_EQ(window->Table()[0].Width, 8);
    TypeWithoutEnter(kIdKeyGrid, kIdBeepPitch, "9");
    Click(window->WriteButton());

    // What the keyboard holds comes back with a read.
    window->Table()[0].BeepPitch = 1;
    Click(window->ReadButton());
    EXPECT_EQ(window->Table()[0].Width, 8);
    EXPECT_EQ(window->Table()[0].BeepPitch, 9);
    // The second write first backs up what the first one left in the keyboard.
    const std::string log = window->LogText();
    EXPECT_EQ(log.rfind("Keyboard is connected!\r\nWrite To Keyboard Success!\r\n"
                        "Keyboard configuration saved to ",
                        0),
              0u)
        << log;
    const std::string tail = "\r\nWrite To Keyboard Success!\r\nRead From Keyboard Success!\r\n";
    EXPECT_TRUE(log.size() > tail.size() &&
                log.compare(log.size() - tail.size(), tail.size(), tail) == 0)
        << log;
}

TEST_F(MainWindow, ClicksOnTheCanvasKeepValuesTypedWithoutEnter) {
    Start();
    PlaceKeyAt(10, 10);
    TypeWithoutEnter(kIdKeyGrid, kIdKeyLabel, "Tea");
    MouseAt(wxEVT_LEFT_DOWN, AreaPoint(100, 50), true);  // the empty canvas
    MouseAt(wxEVT_LEFT_UP, AreaPoint(100, 50), false);
    EXPECT_EQ(window->Table()[0].Label, "Tea");
    EXPECT_TRUE(window->SettingsGridShown());

    // Another key clicked: the first one keeps what was typed into its grid.
    PlaceKeyAt(40, 10);
    TypeWithoutEnter(kIdKeyGrid, kIdKeyLabel, "Milk");
    MouseAt(wxEVT_LEFT_DOWN, AreaPoint(11, 11), true);
    MouseAt(wxEVT_LEFT_UP, AreaPoint(11, 11), false);
    EXPECT_EQ(window->Table()[1].Label, "Milk");
    EXPECT_EQ(window->Table().Selection.Primary(), 0);

    // A value typed, then the focus moves to the log and an arrow key moves the key from there.
    TypeWithoutEnter(kIdKeyGrid, kIdY, "20");
    FocusOn(window->LogControl());  // focus leaving the grid commits as well
    EXPECT_EQ(window->Table()[0].Y, 20);
    EXPECT_FALSE(PressKey(window, WXK_DOWN));
    EXPECT_EQ(window->Table()[0].Y, 21);
}

TEST_F(MainWindow, SaveWritesTheLabelTypedWithoutEnter) {
    Start();
    test::TempFolder folder;
    const std::string path = (folder.Path() / "typed.ckf").string();
    PlaceKeyAt(10, 10);
    TypeWithoutEnter(kIdKeyGrid, kIdKeyLabel, "Espresso");
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    MARLO_EXPECT_DIALOGS(window->ProcessWindowEvent(save),
                         wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
    const LayoutOpenResult saved = OpenLayoutFile(path, window->CanvasScale(), KeyboardSettings{});
    ASSERT_TRUE(saved.Ok) << saved.Reason;
    EXPECT_EQ(saved.Table[0].Label, "Espresso");
}

// Print preview and closing (Quit or the close box) are commands like the others: each first
// takes the value typed without Enter.
TEST_F(MainWindow, PreviewAndClosingTakeTheLabelTypedWithoutEnter) {
    Start();
    PlaceKeyAt(10, 10);
    const auto cancelClosing = [] {
        return wxExpectModal<wxMessageDialog>(wxID_CANCEL)
            .Describe("Save changes to the layout before closing?");
    };
    const struct {
        const char* label;
        std::function<void()> command;
    } cases[] = {
        {"Tea",
         [this] {
             Menu(window, kIdPrintPreview);
             for (wxWindow* top : wxTopLevelWindows) {
                 if (wxDynamicCast(top, wxPreviewFrame) != nullptr)
                     top->Close(true);  // ends the preview's hold on the other windows
             }
         }},
        {"Milk", [&] { MARLO_EXPECT_DIALOGS(Menu(window, wxID_EXIT), cancelClosing()); }},
        {"Cocoa", [&] { MARLO_EXPECT_DIALOGS(EXPECT_FALSE(window->Close()), cancelClosing()); }},
    };
    for (const auto& c : cases) {
        TypeWithoutEnter(kIdKeyGrid, kIdKeyLabel, c.label);
        c.command();
        EXPECT_EQ(window->Table()[0].Label, c.label);
        EXPECT_FALSE(window->IsBeingDeleted()) << c.label;
    }
}

// Every change is a step of the Edit menu, and undo puts back layout, selection and grid.
TEST_F(MainWindow, UndoAndRedoWalkBackThroughEveryKindOfChange) {
    Start();
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(wxID_UNDO));
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(wxID_REDO));

    PlaceKeyAt(10, 10);
    EXPECT_EQ(MenuText(window, wxID_UNDO), "Undo Add Key1");
    // One drag is one step, however many moves it has.
    MouseAt(wxEVT_LEFT_DOWN, AreaPoint(11, 11), true);
    for (int mm = 12; mm <= 20; ++mm)
        MouseAt(wxEVT_MOTION, AreaPoint(mm, 11), true);
    MouseAt(wxEVT_LEFT_UP, AreaPoint(20, 11), false);
    const int32_t draggedX = window->Table()[0].X;
    EXPECT_GT(draggedX, 10);
    EXPECT_EQ(MenuText(window, wxID_UNDO), "Undo Move Key1");
    TypeWithoutEnter(kIdKeyGrid, kIdWidth, "9");
    FocusOn(window->LogControl());
    EXPECT_EQ(MenuText(window, wxID_UNDO), "Undo Edit Key1 Width");
    // Held arrow keys make one step.
    for (int i = 0; i < 3; ++i)
        PressKey(window, WXK_DOWN);
    EXPECT_EQ(MenuText(window, wxID_UNDO), "Undo Move Key1");
    PressKey(window, WXK_DELETE);
    EXPECT_EQ(MenuText(window, wxID_UNDO), "Undo Delete Key1");
    EXPECT_TRUE(window->SettingsGridShown());

    Menu(window, wxID_UNDO);  // the key is back, selected, in the key grid
    EXPECT_FALSE(IsFreeSlot(window->Table(), 0));
    EXPECT_EQ(window->Table().Selection.Primary(), 0);
    EXPECT_TRUE(window->KeyGridShown());
    EXPECT_EQ(window->Table()[0].Y, 13);
    Menu(window, wxID_UNDO);
    EXPECT_EQ(window->Table()[0].Y, 10);
    EXPECT_EQ(window->Table()[0].Width, 9);
    Menu(window, wxID_UNDO);
    EXPECT_EQ(window->Table()[0].Width, 4);
    Menu(window, wxID_UNDO);
    EXPECT_EQ(window->Table()[0].X, 10);
    Menu(window, wxID_UNDO);
    EXPECT_TRUE(IsFreeSlot(window->Table(), 0));
    EXPECT_TRUE(window->SettingsGridShown());
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(wxID_UNDO));
    EXPECT_FALSE(window->HasUnsavedChanges());  // back at the start-up layout

    EXPECT_EQ(MenuText(window, wxID_REDO), "Redo Add Key1");
    Menu(window, wxID_REDO);
    Menu(window, wxID_REDO);
    EXPECT_EQ(window->Table()[0].X, draggedX);
    EXPECT_TRUE(window->HasUnsavedChanges());
}

TEST_F(MainWindow, ReadAndOpenAreStepsWriteIsNot) {
    test::TempFolder folder;
    CommandLine commandLine;
    commandLine.SimulatedKeyboardPath = (folder.Path() / "keyboard.sim").string();
    Start(commandLine);
    PlaceKeyAt(10, 10);
    Click(window->WriteButton());
    EXPECT_EQ(MenuText(window, wxID_UNDO), "Undo Add Key1");
    Menu(window, wxID_UNDO);
    Click(window->ReadButton());
    EXPECT_EQ(MenuText(window, wxID_UNDO), "Undo Read From Keyboard");
    EXPECT_FALSE(IsFreeSlot(window->Table(), 0));
    Menu(window, wxID_UNDO);
    EXPECT_TRUE(IsFreeSlot(window->Table(), 0));

    const std::string path = (folder.Path() / "one.ckf").string();
    {
        KeyTable table;
        ResetKeyTable(table, window->CanvasScale());
        SetKeyRect(table[5], window->CanvasScale(), 50, 20, 9, 9);
        ASSERT_TRUE(SaveLayoutFile(path, table, KeyboardSettings{}).Ok);
    }
    window->OpenLayout(path);
    EXPECT_FALSE(window->HasUnsavedChanges());
    EXPECT_EQ(MenuText(window, wxID_UNDO), "Undo Open");
    Menu(window, wxID_UNDO);
    EXPECT_TRUE(IsFreeSlot(window->Table(), 5));
    EXPECT_TRUE(window->HasUnsavedChanges());  // not what the file holds
}

TEST_F(MainWindow, UnsavedWorkIsAskedAboutBeforeItIsLost) {
    Start();
    test::TempFolder folder;
    PlaceKeyAt(10, 10);
    ASSERT_TRUE(window->HasUnsavedChanges());

    // Cancel keeps everything: the window, the layout, the steps.
    MARLO_EXPECT_DIALOGS(EXPECT_FALSE(window->Close()),
                         wxExpectModal<wxMessageDialog>(wxID_CANCEL)
                             .Describe("Save changes to the layout before closing?"));
    EXPECT_FALSE(window->IsBeingDeleted());
    EXPECT_FALSE(IsFreeSlot(window->Table(), 0));
    MARLO_EXPECT_DIALOGS(Menu(window, wxID_NEW), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_FALSE(IsFreeSlot(window->Table(), 0));

    // Save first: the file dialog, then New goes ahead with the work safe in the file.
    const std::string path = (folder.Path() / "kept.ckf").string();
    std::string startedAt;
    MARLO_EXPECT_DIALOGS(Menu(window, wxID_NEW), wxExpectModal<wxMessageDialog>(wxID_YES),
                         AnswerFileDialog(path, &startedAt));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(IsFreeSlot(window->Table(), 0));
    EXPECT_FALSE(window->HasUnsavedChanges());
    EXPECT_EQ(MenuText(window, wxID_UNDO), "Undo New");

    // New started a layout of its own: what its undo brings back counts as unsaved again.
    Menu(window, wxID_UNDO);
    EXPECT_FALSE(IsFreeSlot(window->Table(), 0));
    EXPECT_TRUE(window->HasUnsavedChanges());
    Menu(window, wxID_REDO);
    EXPECT_FALSE(window->HasUnsavedChanges());

    // Don't Save lets the window close.
    PlaceKeyAt(30, 10);
    MARLO_EXPECT_DIALOGS(EXPECT_TRUE(window->Close()), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_TRUE(wxPendingDelete.Member(window));
    window = nullptr;
}

TEST_F(MainWindow, SaveAsStartsAtTheFileLastOpenedOrSaved) {
    Start();
    test::TempFolder folder;
    std::string startedAt;
    MARLO_EXPECT_DIALOGS(Menu(window, wxID_SAVE), AnswerFileDialog("", &startedAt));
    EXPECT_EQ(startedAt, "|");

    const std::string path = (folder.Path() / "first.ckf").string();
    MARLO_EXPECT_DIALOGS(Menu(window, wxID_SAVE), AnswerFileDialog(path, &startedAt));
    MARLO_EXPECT_DIALOGS(Menu(window, wxID_SAVEAS), AnswerFileDialog("", &startedAt));
    EXPECT_EQ(startedAt, folder.Path().string() + "|first.ckf");
    MARLO_EXPECT_DIALOGS(Menu(window, kIdExportBitmap), AnswerFileDialog("", &startedAt));
    EXPECT_EQ(startedAt, folder.Path().string() + "|");
}

TEST_F(MainWindow, KeypadArrowsAndDeleteActAsTheMainOnes) {
    Start();
    SelectNewKey(10, 10, 5, 5);
    FocusOn(window->LogControl());
    const struct {
        int keyCode;
        int32_t x, y;
    } steps[] = {
        {WXK_NUMPAD_RIGHT, 11, 10},
        {WXK_NUMPAD_DOWN, 11, 11},
        {WXK_NUMPAD_LEFT, 10, 11},
        {WXK_NUMPAD_UP, 10, 10},
    };
    for (const auto& step : steps) {
        EXPECT_FALSE(PressKey(window, step.keyCode)) << step.keyCode;
        EXPECT_EQ(window->Table()[0].X, step.x) << step.keyCode;
        EXPECT_EQ(window->Table()[0].Y, step.y) << step.keyCode;
    }
    EXPECT_TRUE(PressKey(window, WXK_NUMPAD_DELETE));
    EXPECT_TRUE(IsFreeSlot(window->Table(), 0));
}

// Runs on its own under a 1024 x 600 and a 1024 x 768 screen (see CMakeLists.txt); a screen that
// holds the window at its designed size has nothing to show here.
// A larger window: the grids and the log take the extra room above the canvas, the log the extra
// width, and the canvas is drawn at the scale of the new client size, undo steps included. Back
// at the designed size every control is where the dialog units put it.
TEST_F(MainWindow, ALargerWindowGrowsTheGridsTheLogAndTheCanvas) {
    Start();
    ASSERT_EQ(window->GetClientSize(), wxSize(1150, 698));
    const auto toWx = [](const Rect& r) {
        return wxRect(r.left, r.top, static_cast<int>(r.Width()), static_cast<int>(r.Height()));
    };
    const struct {
        wxWindow* control;
        Rect designed;
        int growsRight, growsDown;
    } controls[] = {
        {window->AddKeyButton(), DialogRectToPixels(18, 41, 44, 32), 0, 0},
        {window->ReadButton(), DialogRectToPixels(94, 41, 97, 33), 0, 0},
        {window->WriteButton(), DialogRectToPixels(200, 41, 108, 32), 0, 0},
        {Grid(kIdSettingsGrid), DialogRectToPixels(318, 8, 174, 107), 0, 1},
        {Grid(kIdKeyGrid), DialogRectToPixels(318, 8, 174, 107), 0, 1},
        {window->LogControl(), DialogRectToPixels(497, 10, 260, 105), 1, 1},
    };
    for (const auto& c : controls) {
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->GetRect(), toWx(c.designed)) << c.control->GetName();
    }
    PlaceKeyAt(10, 10);
    const KeyInfo placed = window->Table()[0];

    const auto resizeTo = [this](int width, int height) {
        window->SetClientSize(width, height);
        ASSERT_TRUE(WaitFor([&] {
            return window->GetClientSize() == wxSize(width, height) &&
                   window->CanvasScale().CanvasRect.right == width;
        }));
    };
    resizeTo(1500, 900);
    const Scale larger = ComputeScale(1500, 900);
    EXPECT_EQ(window->CanvasScale().ScaleX, larger.ScaleX);
    EXPECT_EQ(window->CanvasScale().ScaleY, larger.ScaleY);
    EXPECT_EQ(window->CanvasScale().CanvasRect, larger.CanvasRect);
    const int extraHeight = larger.CanvasRect.top - 220;
    ASSERT_GT(extraHeight, 0);
    for (const auto& c : controls) {
        wxRect expected = toWx(c.designed);
        expected.width += c.growsRight * 350;
        expected.height += c.growsDown * extraHeight;
        EXPECT_EQ(c.control->GetRect(), expected) << c.control->GetName();
        EXPECT_LE(c.control->GetRect().GetBottom(), larger.CanvasRect.top) << c.control->GetName();
    }
    KeyInfo expectedKey = placed;
    SetKeyRect(expectedKey, larger, placed.X, placed.Y, placed.Width, placed.Height);
    EXPECT_EQ(window->Table()[0].DialogRect, expectedKey.DialogRect);
    EXPECT_EQ(window->Table()[0].AreaRect, expectedKey.AreaRect);
    // The kept layouts follow: undo empties the table back to the saved state, redo brings the
    // key back where the screen draws it now.
    EXPECT_TRUE(window->HasUnsavedChanges());
    Menu(window, wxID_UNDO);
    EXPECT_FALSE(window->HasUnsavedChanges());
    Menu(window, wxID_REDO);
    EXPECT_EQ(window->Table()[0].DialogRect, expectedKey.DialogRect);

    resizeTo(1150, 698);
    EXPECT_EQ(window->CanvasScale().ScaleX, 1.0f);
    EXPECT_EQ(window->CanvasScale().ScaleY, 1.0f);
    EXPECT_EQ(window->Table()[0].DialogRect, placed.DialogRect);
    for (const auto& c : controls)
        EXPECT_EQ(c.control->GetRect(), toWx(c.designed)) << c.control->GetName();
}

TEST_F(MainWindow, FitsASmallScreenWithEveryControlShown) {
    const wxRect work = wxDisplay(0u).GetClientArea();
    if (work.GetWidth() >= 1200 && work.GetHeight() >= 800) {
        if (std::getenv("MARLO_SMALL_SCREEN") != nullptr)
            FAIL() << "the small screen did not come up";
        GTEST_SKIP() << "the screen holds the designed size";
    }
    Start();
    const wxRect frame = window->GetScreenRect();
    EXPECT_TRUE(work.Contains(frame))
        << "frame " << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height;
    const wxSize clientSize = window->GetClientSize();
    const wxRect client(wxPoint(0, 0), clientSize);
    EXPECT_LT(window->CanvasScale().ScaleX, 1.0f);
    const Rect& canvas = window->CanvasScale().CanvasRect;
    EXPECT_TRUE(client.Contains(wxRect(canvas.left, canvas.top, canvas.Width(), canvas.Height())));

    const std::vector<wxWindow*> controls = {window->AddKeyButton(), window->ReadButton(),
                                             window->WriteButton(), window->LogControl(),
                                             wxWindow::FindWindowById(kIdSettingsGrid, window)};
    for (wxWindow* control : controls) {
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(client.Contains(control->GetRect()))
            << control->GetName() << " at " << control->GetRect().x << "," << control->GetRect().y
            << " " << control->GetRect().width << "x" << control->GetRect().height;
        // Controls stay above the canvas.
        EXPECT_LE(control->GetRect().GetBottom(), canvas.top) << control->GetName();
    }
    // Shrunk buttons show their whole text, on two lines where one is too wide.
    for (wxButton* button : {window->AddKeyButton(), window->ReadButton(), window->WriteButton()})
        ExpectLabelShownInFull(button);
    wxString read = window->ReadButton()->GetLabel();
    read.Replace("\n", " ");
    EXPECT_EQ(read, "Read From Keyboard");

    // The whole surface can still take a key: place one at its far corner.
    PlaceKeyAt(176, 64);
    EXPECT_GE(window->Table()[0].X, 174);
    EXPECT_GE(window->Table()[0].Y, 62);
}

}  // namespace
}  // namespace marlo
