// Write To Keyboard on the real window: backed up before, read back after.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/marlo_utility_app.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "temp_folder.h"
#include "x_input.h"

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

// The write with its backup and check takes about 0.6 s. Sampled while it runs (the samples come
// from a timer, so the window's thread is free to serve them): the progress bar is shown and
// moves on, the window repaints when asked, and real key strokes and clicks do nothing - no
// key is deleted, no second write starts.
TEST_F(DeviceWrite, WhileWritingTheWindowRepaintsShowsProgressAndTakesNoInput) {
    test::XInput x;
    ASSERT_TRUE(x.Connected());
    SetKeyRect(window->Table()[0], window->CanvasScale(), 10, 5, 20, 15);
    window->Table().Selection = KeySelection::Only(0);
    window->AddKeyButton()->SetFocus();
    ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == window->AddKeyButton(); }));
    wxWindow* panel = window->GetChildren().GetFirst()->GetData();
    int paints = 0;
    panel->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });

    struct Sample {
        int progress;
        bool enabled;
        bool busy;
        int paints;
    };
    std::vector<Sample> samples;
    wxTimer sampler;
    sampler.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxGauge* gauge = window->TransferProgress();
        if (!gauge->IsShown())
            return;
        samples.push_back({gauge->GetValue(), window->IsEnabled(), wxIsBusy(), paints});
        if (samples.size() == 1) {
            x.Press("Delete");  // the focus is on "Add Key" and a key is selected
            const wxRect write = window->WriteButton()->GetScreenRect();
            x.Click(write.GetPosition() + wxPoint(write.width / 2, write.height / 2));
        }
        panel->Refresh();
    });
    sampler.Start(40);
    Click(window->WriteButton());
    sampler.Stop();
    // Whatever the input would have done has had its chance to arrive.
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(10);
    }

    ASSERT_GE(samples.size(), 3u) << "the write ended too soon to be watched";
    for (const Sample& sample : samples) {
        EXPECT_FALSE(sample.enabled);
        EXPECT_TRUE(sample.busy);
    }
    EXPECT_GT(samples.back().progress, samples.front().progress);
    EXPECT_LE(samples.back().progress, window->TransferProgress()->GetRange());
    EXPECT_GT(samples.back().paints, samples.front().paints) << "no repaint during the write";
    EXPECT_FALSE(window->TransferProgress()->IsShown());
    EXPECT_TRUE(window->IsEnabled());
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(window->Table().Selection.Primary(), 0)
        << "the Delete typed during the write was acted on";
    EXPECT_EQ(window->Table()[0].Width, 20);
    EXPECT_EQ(window->LogText(),
              "Keyboard is connected!\r\nWrite To Keyboard Fail!\r\n"
              "Keyboard holds a different value for Key1\r\n")
        << "exactly one write";
}

}  // namespace
}  // namespace marlo
