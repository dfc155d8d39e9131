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
constexpr auto npos = std::string::npos;

class DesktopIntegration : public ::testing::Test {
protected:
    void SetUp() override {
        window = StartMainWindow(CommandLine{}, "Marlo_Utility");
        ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
    }
    void TearDown() override {
        if (window != nullptr)
            window->Destroy();
        wxYield();
    }

    // The drop target of the panel that fills the client area.
    wxDropTarget* DropTarget() const {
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
    const std::string layout = (folder.Path() / "till.ckf").string();
    {
        const Scale scale;
        KeyTable table;
        ResetKeyTable(table, scale);
        SetKeyRect(table[4], scale, 10, 10, 15, 12);
        table[4].Label = "Tea";
        ASSERT_TRUE(SaveLayoutFile(layout, table, KeyboardSettings{}).Ok);
    }
    auto* target = dynamic_cast<wxFileDropTarget*>(DropTarget());
    ASSERT_NE(target, nullptr);

    wxArrayString notLayouts;
    notLayouts.Add((folder.Path() / "photo.png").string());
    EXPECT_FALSE(target->OnDropFiles(10, 10, notLayouts));

    wxArrayString dropped;
    dropped.Add((folder.Path() / "readme.txt").string());
    dropped.Add(layout);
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
    const auto typeShortcut = [this](int modifiers) {
        window->Raise();
        window->AddKeyButton()->SetFocus();
        ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == window->AddKeyButton(); }));
        wxUIActionSimulator().Char('s', modifiers);
    };

    SetKeyRect(window->Table()[3], window->CanvasScale(), 10, 10, 15, 12);
    window->Table()[3].Label = "Tea";
    // No dialog is expected: the test main fails the test on any.
    typeShortcut(wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return window->LogText().find("Save File Success!") != npos; }));
    EXPECT_EQ(window->LogText(),
              "Keyboard is disconnected! \r\nOpen File Success!\r\nSave File Success!\r\n");
    EXPECT_EQ(OpenLayoutFile(opened, Scale{}, KeyboardSettings{}).Table[3].Label, "Tea");

    window->Table()[3].Label = "Milk";
    MARLO_EXPECT_DIALOGS(
        {
            typeShortcut(wxMOD_CONTROL | wxMOD_SHIFT);
            WaitFor([&] { return fs::exists(other); });
        },
        wxExpectModal<wxFileDialog>(wxString::FromUTF8(other)));
    EXPECT_EQ(OpenLayoutFile(other, Scale{}, KeyboardSettings{}).Table[3].Label, "Milk");
    EXPECT_EQ(OpenLayoutFile(opened, Scale{}, KeyboardSettings{}).Table[3].Label, "Tea");

    window->Table()[3].Label = "Juice";
    typeShortcut(wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] {
        return OpenLayoutFile(other, Scale{}, KeyboardSettings{}).Table[3].Label == "Juice";
    }));
    EXPECT_EQ(OpenLayoutFile(opened, Scale{}, KeyboardSettings{}).Table[3].Label, "Tea");
}

TEST_F(DesktopIntegration, FileMenuShowsShortcutsAndQuits) {
    wxMenuBar* bar = window->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    struct Item {
        int id;
        const char* accelerator;
    };
    for (const Item& item : {Item{wxID_OPEN, "Ctrl+O"}, Item{wxID_SAVE, "Ctrl+S"},
                             Item{wxID_SAVEAS, "Ctrl+Shift+S"}, Item{wxID_EXIT, "Ctrl+Q"}}) {
        wxMenuItem* found = bar->FindItem(item.id);
        ASSERT_NE(found, nullptr) << item.accelerator;
        EXPECT_TRUE(found->GetItemLabel().Contains(item.accelerator)) << found->GetItemLabel();
    }
    const int exportId = bar->FindMenuItem("File", "Export Bitmap");
    ASSERT_NE(exportId, wxNOT_FOUND);
    EXPECT_TRUE(bar->FindItem(exportId)->GetItemLabel().Contains("Ctrl+E"));

    bool destroyed = false;
    window->Bind(wxEVT_DESTROY, [&destroyed, this](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == window)
            destroyed = true;
        event.Skip();
    });
    wxCommandEvent quit(wxEVT_MENU, wxID_EXIT);
    window->ProcessWindowEvent(quit);
    EXPECT_TRUE(WaitFor([&destroyed] { return destroyed; }));
    if (destroyed)
        window = nullptr;  // closing destroyed it
}

}  // namespace
}  // namespace marlo
