// Desktop conventions of the main window: layout files dropped on it open, the File menu shows
// its shortcuts and quits.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/main_window.h"
#include "app/marlo_utility_app.h"
#include "app/user_settings.h"
#include "app/window_ids.h"
#include "files/layout_file.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "properties_gui_support.h"
#include "temp_folder.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;
constexpr auto npos = std::string::npos;

class DesktopIntegration : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts the real main window with an empty command line, then waits until it is
        // mapped on screen so that focus, simulated input and geometry act on a visible window.
        window = StartMainWindow(CommandLine{}, "Marlo_Utility");
        ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
    }
    void TearDown() override {
        // A test that saw the window destroy itself sets window to null, so it is not destroyed
        // twice; wxYield lets the pending destruction and queued events run before the next test.
        if (window != nullptr)
            window->Destroy();
        wxYield();
    }

    // The drop target of the panel that fills the client area.
    wxDropTarget* DropTarget() const {
        // Looks only at direct children and returns the first drop target found, or null when no
        // child has one.
        for (wxWindow* child : window->GetChildren()) {
            if (child->GetDropTarget() != nullptr)
                return child->GetDropTarget();
        }
        return nullptr;
    }

    CMarlo_UtilityDlg* window = nullptr;
    test::TempFolder folder;
};

TEST_F(DesktopIntegration, DroppedLayoutFileOpensAsOpenWould) {
    // The file's key 4 carries the label "Tea", so that label showing up in the window's table
    // proves that this file was the one opened.
    const std::string layout = (folder.Path() / "till.ckf").string();
    {
        const Scale scale;
        KeyTable table;
        ResetKeyTable(table, scale);
        SetKeyRect(table[4], scale, 10, 10, 15, 12);
        table[4].Label = "Tea";
        ASSERT_TRUE(SaveLayoutFile(layout, table, KeyboardSettings{}).Ok);
    }
    // The cast yields null unless the panel's target takes file drops, and the assertion stops the
    // test there.
    auto* target = dynamic_cast<wxFileDropTarget*>(DropTarget());
    ASSERT_NE(target, nullptr);

    wxArrayString notLayouts;
    notLayouts.Add((folder.Path() / "photo.png").string());
    // A drop holding no layout file is refused.
    EXPECT_FALSE(target->OnDropFiles(10, 10, notLayouts));

    wxArrayString dropped;
    dropped.Add((folder.Path() / "readme.txt").string());
    dropped.Add(layout);
    // In a mixed drop the layout is opened. The log shows one success and no failure line, so the
    // text file was not tried.
    EXPECT_TRUE(target->OnDropFiles(10, 10, dropped));
    ASSERT_TRUE(WaitFor([this] { return window->Table()[4].Label == "Tea"; }));
    EXPECT_EQ(window->LogText(), "Keyboard is disconnected! \r\nOpen File Success!\r\n");
    EXPECT_TRUE(window->SettingsGridShown());
}

// Ctrl+S writes the layout's own file at once; Ctrl+Shift+S asks for a file, which then becomes
// the one Ctrl+S writes.
TEST_F(DesktopIntegration, CtrlSWritesTheOwnFileAndCtrlShiftSAsks) {
    const std::string opened = (folder.Path() / "till.ckf").string();
    const std::string other = (folder.Path() / "till-copy.ckf").string();
    {
        const Scale scale;
        KeyTable table;
        ResetKeyTable(table, scale);
        ASSERT_TRUE(SaveLayoutFile(opened, table, KeyboardSettings{}).Ok);
    }
    window->OpenLayout(opened);
    ASSERT_FALSE(window->HasUnsavedChanges());
    // Raises the window and waits until Add Key really holds the focus, because
    // wxUIActionSimulator sends real key events to whatever window has focus.
    const auto typeShortcut = [this](int modifiers) {
        window->Raise();
        window->AddKeyButton()->SetFocus();
        ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == window->AddKeyButton(); }));
        wxUIActionSimulator().Char('s', modifiers);
    };

    // Key 3 gets a label and a rectangle that the saved file lacks, so a save can be checked by
    // reading the file back from disk.
    SetKeyRect(window->Table()[3], window->CanvasScale(), 10, 10, 15, 12);
    window->Table()[3].Label = "Tea";
    // No dialog is expected: the test main fails the test on any.
    typeShortcut(wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return window->LogText().find("Save File Success!") != npos; }));
    EXPECT_EQ(window->LogText(),
              "Keyboard is disconnected! \r\nOpen File Success!\r\nSave File Success!\r\n");
    EXPECT_EQ(OpenLayoutFile(opened, Scale{}, KeyboardSettings{}).Table[3].Label, "Tea");

    window->Table()[3].Label = "Milk";
    // The file dialog is answered with the copy's path, and the test polls until that file
    // appears, since the save runs from the event loop.
    MARLO_EXPECT_DIALOGS(
        {
            typeShortcut(wxMOD_CONTROL | wxMOD_SHIFT);
            WaitFor([&] { return fs::exists(other); });
        },
        wxExpectModal<wxFileDialog>(wxString::FromUTF8(other)));
    EXPECT_EQ(OpenLayoutFile(other, Scale{}, KeyboardSettings{}).Table[3].Label, "Milk");
    // Save As left the opened file as it was.
    EXPECT_EQ(OpenLayoutFile(opened, Scale{}, KeyboardSettings{}).Table[3].Label, "Tea");

    window->Table()[3].Label = "Juice";
    typeShortcut(wxMOD_CONTROL);
    // Polled from disk: after Save As, Ctrl+S targets the copy, and the file first opened still
    // reads "Tea".
    ASSERT_TRUE(WaitFor([&] {
        return OpenLayoutFile(other, Scale{}, KeyboardSettings{}).Table[3].Label == "Juice";
    }));
    EXPECT_EQ(OpenLayoutFile(opened, Scale{}, KeyboardSettings{}).Table[3].Label, "Tea");
}

// Settings kept between runs, in the test's own XDG_CONFIG_HOME.
TEST(UserSettingsFile, RoundTripsAndFallsBackToDefaults) {
    test::TempFolder folder;
    const std::string path = (folder.Path() / "marlo-utility" / "settings.ini").string();
    // A missing file loads as default settings.
    EXPECT_EQ(LoadUserSettings(path), UserSettings{}) << "no file yet";

    UserSettings kept;
    kept.WindowPlace = WindowBox{40, 30, 1300, 800};
    // A value with '=', '#' and spaces must come back unchanged.
    kept.LayoutFolder = "/home/ann/tills = shop #2";
    for (int i = 1; i <= 12; ++i)
        kept.RecentLayouts.push_back("/home/ann/till " + std::to_string(i) + ".ckf");
    ASSERT_TRUE(SaveUserSettings(path, kept));
    UserSettings expected = kept;
    // resize keeps the first kRecentLayoutLimit entries, so only the earliest-added paths survive
    // the round trip.
    expected.RecentLayouts.resize(kRecentLayoutLimit);
    EXPECT_EQ(LoadUserSettings(path), expected);

    // A damaged file loses only what cannot be read.
    test::WriteFile(path, "[Window]\nX=abc\nY=1\nWidth=-5\nHeight=9\n[Files]\nLayoutFolder=/tmp\n");
    UserSettings damaged;
    damaged.LayoutFolder = "/tmp";
    EXPECT_EQ(LoadUserSettings(path), damaged);

    // An absolute XDG_CONFIG_HOME is used, and its trailing slash is not doubled. A relative one
    // is ignored in favour of HOME/.config, HOME's trailing slash is not doubled either, and with
    // neither set the path is empty.
    const struct {
        const char* xdg;
        const char* home;
        const char* path;
    } cases[] = {
        {"/x/config/", "/home/ann", "/x/config/marlo-utility/settings.ini"},
        {"relative", "/home/ann", "/home/ann/.config/marlo-utility/settings.ini"},
        {nullptr, "/home/ann/", "/home/ann/.config/marlo-utility/settings.ini"},
        {nullptr, nullptr, ""},
    };
    // The streamed text names the failing case, with "(unset)" standing for a null XDG value.
    for (const auto& c : cases)
        EXPECT_EQ(UserSettingsPathFor(c.xdg, c.home), c.path) << (c.xdg ? c.xdg : "(unset)");
}

// Open and Save put a layout on top of File > Open Recent; a window started later lists the
// layouts, starts its dialogs in the last folder and takes the place the last one closed at.
TEST_F(DesktopIntegration, RecentLayoutsFolderAndPlaceOutliveTheWindow) {
    const std::string first = (folder.Path() / "first.ckf").string();
    const std::string second = (folder.Path() / "second.ckf").string();
    {
        const Scale scale;
        KeyTable table;
        ResetKeyTable(table, scale);
        ASSERT_TRUE(SaveLayoutFile(first, table, KeyboardSettings{}).Ok);
        table[6].Label = "Second";
        SetKeyRect(table[6], scale, 20, 20, 10, 10);
        ASSERT_TRUE(SaveLayoutFile(second, table, KeyboardSettings{}).Ok);
    }
    // Opening second before first leaves first at the top of the recent list.
    window->OpenLayout(second);
    window->OpenLayout(first);
    const wxRect place(40, 30, 1300, 900);
    window->SetSize(place);
    // Polled, because the window manager applies the new size and position later.
    ASSERT_TRUE(WaitFor([&] { return window->GetRect() == place; }));
    // Closing writes the settings and destroys the window. The pointer is cleared so that TearDown
    // leaves it alone, and wxYield lets the destruction finish.
    ASSERT_TRUE(window->Close());
    window = nullptr;
    wxYield();
    const std::string settings =
        std::string(std::getenv("XDG_CONFIG_HOME")) + "/marlo-utility/settings.ini";
    ASSERT_TRUE(fs::exists(settings));

    // A second window must take back the saved place, and its canvas must span the full client
    // width.
    window = StartMainWindow(CommandLine{}, "Marlo_Utility");
    ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
    EXPECT_EQ(window->GetRect(), place);
    EXPECT_EQ(window->GetClientSize().GetWidth(), window->CanvasScale().CanvasRect.right);
    // Open starts in the folder of the last layout (a cancelled Open logs its failure).
    std::string startedIn;
    // The dialog's starting folder is recorded and the dialog cancelled. That cancel is the "Open
    // File Fail!" line expected in the log below.
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    MARLO_EXPECT_DIALOGS(window->ProcessWindowEvent(open),
                         AnswerDialog<wxFileDialog>([&](wxFileDialog& dialog) {
                             startedIn = dialog.GetDirectory().utf8_string();
                             return wxID_CANCEL;
                         }));
    EXPECT_EQ(startedIn, folder.Path().string());
    wxMenuItem* recent = window->GetMenuBar()->FindItem(kIdOpenRecent);
    ASSERT_NE(recent, nullptr);
    ASSERT_NE(recent->GetSubMenu(), nullptr);
    wxMenuItemList& entries = recent->GetSubMenu()->GetMenuItems();
    // Most recent first: first.ckf, then second.ckf.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0]->GetItemLabelText().Contains("first.ckf"));
    EXPECT_TRUE(entries[1]->GetItemLabelText().Contains("second.ckf"));

    // kIdRecentLayout1 + 1 is the second entry, second.ckf. Opening it moves it to the top.
    wxCommandEvent openSecond(wxEVT_MENU, kIdRecentLayout1 + 1);
    window->ProcessWindowEvent(openSecond);
    EXPECT_EQ(window->Table()[6].Label, "Second");
    EXPECT_EQ(window->LogText(),
              "Keyboard is disconnected! \r\nOpen File Fail!\r\nOpen File Success!\r\n");
    EXPECT_TRUE(entries[0]->GetItemLabelText().Contains("second.ckf"));

    // A layout gone from the disk: Open says so, and the list forgets it.
    fs::remove(first);
    // After that reorder the same id names first.ckf, which has just been deleted.
    wxCommandEvent openFirst(wxEVT_MENU, kIdRecentLayout1 + 1);
    window->ProcessWindowEvent(openFirst);
    EXPECT_TRUE(window->LogText().ends_with("Open File Success!\r\nOpen File Fail!\r\n"))
        << window->LogText();
    // The failed entry is dropped, leaving one.
    EXPECT_EQ(recent->GetSubMenu()->GetMenuItemCount(), 1u);
}

TEST_F(DesktopIntegration, FileMenuShowsShortcutsAndQuits) {
    wxMenuBar* bar = window->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    struct Item {
        int id;
        const char* accelerator;
    };
    // A menu label carries its accelerator text, such as "Ctrl+O", after the item's name.
    for (const Item& item : {Item{wxID_OPEN, "Ctrl+O"}, Item{wxID_SAVE, "Ctrl+S"},
                             Item{wxID_SAVEAS, "Ctrl+Shift+S"}, Item{wxID_EXIT, "Ctrl+Q"}}) {
        wxMenuItem* found = bar->FindItem(item.id);
        ASSERT_NE(found, nullptr) << item.accelerator;
        EXPECT_TRUE(found->GetItemLabel().Contains(item.accelerator)) << found->GetItemLabel();
    }
    // Export Bitmap has no stock id, so it is found by menu and label.
    const int exportId = bar->FindMenuItem("File", "Export Bitmap");
    ASSERT_NE(exportId, wxNOT_FOUND);
    EXPECT_TRUE(bar->FindItem(exportId)->GetItemLabel().Contains("Ctrl+E"));

    bool destroyed = false;
    // Only the main window's own destruction counts. Skip lets the default handling go on.
    window->Bind(wxEVT_DESTROY, [&destroyed, this](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == window)
            destroyed = true;
        event.Skip();
    });
    wxCommandEvent quit(wxEVT_MENU, wxID_EXIT);
    window->ProcessWindowEvent(quit);
    EXPECT_TRUE(WaitFor([&destroyed] { return destroyed; }));
    // Clearing the pointer keeps TearDown from destroying a window that no longer exists.
    if (destroyed)
        window = nullptr;  // closing destroyed it
}

}  // namespace
}  // namespace marlo
