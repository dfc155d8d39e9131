#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Runs the tests inside an initialised wx application without entering its main loop.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Windows started here keep their recovery copies in a folder of this run, never the user's.
    std::string state = (std::filesystem::temp_directory_path() / "marlo-state-XXXXXX").string();
    if (::mkdtemp(state.data()) == nullptr || ::setenv("XDG_STATE_HOME", state.c_str(), 1) != 0)
        return 1;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->SetAppName("Marlo_Utility");
    wxTheApp->CallOnInit();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(state, ignored);
    return result;
}
