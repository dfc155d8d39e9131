// Desktop conventions of the main window: layout files dropped on it open, the File menu shows
// its shortcuts and quits.

#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/main_window.h"
#include "app/marlo_utility_app.h"
#include "files/layout_file.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "temp_folder.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;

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

TEST_F(DesktopIntegration, FileMenuShowsShortcutsAndQuits) {
    wxMenuBar* bar = window->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    struct Item {
        int id;
        const char* accelerator;
    };
    for (const Item& item :
         {Item{wxID_OPEN, "Ctrl+O"}, Item{wxID_SAVE, "Ctrl+S"}, Item{wxID_EXIT, "Ctrl+Q"}}) {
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
