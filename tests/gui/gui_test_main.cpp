// The main of every window test: the tests run inside an initialised wx application without
// entering its main loop. A failing window test must fail, not hang: a toolkit assertion (which
// would open a modal box) and a modal dialog that no expectation answers become test failures.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/dialog.h>
#include <wx/gtk/print.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "properties/overlay_scrolling.h"

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": "
                  << cond << " " << msg;
}

// Registered before any test's own hook, so it is asked last: only dialogs that nothing else
// answered reach it. Cancelling keeps the run going instead of waiting for a user. A print
// without a prompt runs: its dialog object starts GTK's print operation and shows nothing.
class CancelUnansweredDialogs : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        if (auto* print = wxDynamicCast(dialog, wxGtkPrintDialog); print && !print->GetShowDialog())
            return wxID_NONE;
        ADD_FAILURE() << "a modal dialog \"" << dialog->GetTitle() << "\" ("
                      << dialog->GetClassInfo()->GetClassName()
                      << ") was shown that the test did not expect; cancelled";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (ctest's discovery) needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // Windows started here keep their recovery copies and keyboard backups in a folder of this
    // run, never the user's.
    std::string state = (std::filesystem::temp_directory_path() / "marlo-state-XXXXXX").string();
    if (::mkdtemp(state.data()) == nullptr || ::setenv("XDG_STATE_HOME", state.c_str(), 1) != 0 ||
        ::setenv("XDG_DATA_HOME", state.c_str(), 1) != 0)
        return 1;
    wxSetAssertHandler(FailOnAssert);
    CancelUnansweredDialogs lastAnswer;
    lastAnswer.Register();
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    marlo::TurnOffOverlayScrolling();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(toolkitArgc, toolkitArgv))
        return 1;
    wxTheApp->SetAppName("Marlo_Utility");
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    lastAnswer.Unregister();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(state, ignored);
    return result;
}
