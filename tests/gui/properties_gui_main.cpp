#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "properties/overlay_scrolling.h"

// Runs the tests inside an initialised wx application without entering its main loop.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    marlo::TurnOffOverlayScrolling();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->SetAppName("Marlo_Utility");
    wxTheApp->CallOnInit();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
