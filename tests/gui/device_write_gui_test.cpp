// Write To Keyboard on the real window: backed up before, read back after.
#include <gtest/gtest.h>
#include <wx/button.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "app/marlo_utility_app.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "temp_folder.h"

namespace marlo {
namespace {

namespace fs = std::filesystem;

void Click(wxButton* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// The window's simulated keyboard keeps the first key's key code wrong, and backups go to a
// temporary folder instead of the user's.
class DeviceWrite : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_DATA_HOME", folder.File("data").c_str(), 1);
        setenv("MARLO_SIMULATED_FAULT", "wrong-key=1", 1);
        CommandLine commandLine;
        commandLine.SimulatedKeyboardPath = folder.File("keyboard.sim");
        window = StartMainWindow(commandLine, "Marlo_Utility");
        unsetenv("MARLO_SIMULATED_FAULT");
        ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
    }
    void TearDown() override {
        if (window != nullptr)
            window->Destroy();
        wxYield();
        unsetenv("XDG_DATA_HOME");
    }

    test::TempFolder folder;
    CMarlo_UtilityDlg* window = nullptr;
};

TEST_F(DeviceWrite, AKeyboardHoldingAWrongValueFailsTheWriteNamingTheKey) {
    SetKeyRect(window->Table()[0], window->CanvasScale(), 10, 5, 20, 15);
    window->Table()[0].Keycode = 0x04;
    Click(window->WriteButton());
    EXPECT_EQ(window->LogText(),
              "Keyboard is connected!\r\nWrite To Keyboard Fail!\r\n"
              "Keyboard holds a different value for Key1\r\n");
    EXPECT_EQ(window->Table()[0].Keycode, 0x04) << "the read-back never replaces the screen";

    // The keyboard now holds a configuration: the next write keeps a copy of it first.
    Click(window->WriteButton());
    const fs::path backups = folder.Path() / "data" / "marlo-utility" / "backups";
    ASSERT_TRUE(fs::exists(backups));
    const std::string backup = fs::directory_iterator(backups)->path().string();
    EXPECT_NE(window->LogText().find("Keyboard configuration saved to " + backup + "\r\n"),
              std::string::npos)
        << window->LogText();
}

}  // namespace
}  // namespace marlo
