// The main of every window test: the tests run inside an initialised wx application without
// entering its main loop. A failing window test must fail, not hang: a toolkit assertion (which
// would open a modal box) and a modal dialog that no expectation answers become test failures.
// Tests do not see each other's files: each gets empty XDG folders of its own, so recovery copies
// and keyboard backups one test leaves behind cannot change what the next one sees, in any order.
// A warning or critical from GTK or GLib fails the test during which it was printed.

#include "gui_test_main.h"

#include <execinfo.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "properties/overlay_scrolling.h"
#include "temp_folder.h"

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": "
                  << cond << " " << msg;
}

// Registered before any test's own hook, so it is asked last: only dialogs that nothing else
// answered reach it. Cancelling keeps the run going instead of waiting for a user.
// The class of dialog a test lets run (LetModalRun), or empty.
std::string& DialogClassLetRun() {
    static std::string name;
    return name;
}

class CancelUnansweredDialogs : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        if (!DialogClassLetRun().empty() &&
            DialogClassLetRun() == wxString(dialog->GetClassInfo()->GetClassName()).utf8_string())
            return wxID_NONE;
        ADD_FAILURE() << "a modal dialog \"" << dialog->GetTitle() << "\" ("
                      << dialog->GetClassInfo()->GetClassName()
                      << ") was shown that the test did not expect; cancelled";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

const char* const kXdgVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                     "XDG_CACHE_HOME"};

// Points the XDG variables at empty folders under `root`.
bool UseXdgFoldersUnder(const std::filesystem::path& root) {
    for (const char* variable : kXdgVariables) {
        const std::filesystem::path folder = root / variable;
        std::error_code error;
        std::filesystem::create_directory(folder, error);
        if (error || ::setenv(variable, folder.c_str(), 1) != 0)
            return false;
    }
    return true;
}

// The program reads the XDG variables at each use, and each test gets new folders. GLib reads
// them once and keeps them (main has it read them before the first test), so the toolkit's own
// files (settings, bookmarks, recent files) stay in the folders of the whole run. Between tests
// the variables point at the run's folders again.
class FreshXdgFoldersPerTest : public ::testing::EmptyTestEventListener {
public:
    explicit FreshXdgFoldersPerTest(std::filesystem::path runFolder)
        : runFolder_(std::move(runFolder)) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        testFolder_ = std::make_unique<marlo::test::TempFolder>();
        if (testFolder_->Path().empty() || !UseXdgFoldersUnder(testFolder_->Path()))
            ADD_FAILURE() << "no XDG folders for the test";
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        UseXdgFoldersUnder(runFolder_);
        testFolder_.reset();
    }

private:
    std::filesystem::path runFolder_;
    std::unique_ptr<marlo::test::TempFolder> testFolder_;
};

// Messages that GTK prints outside any test (at start-up or shut-down); they fail the run.
std::atomic<int> messagesOutsideTests{0};

// Tests answer file dialogs without showing them; GtkFileChooserWidget may then still be loading
// its folder when the dialog is destroyed, and the load's end looks up the chooser's tree view,
// which is gone (GTK criticals about a null GtkTreeView and its selection, printed a little
// later). Allowed in the test that answered the dialog and the next one, the place the load can
// end; a chooser shown to a user has long finished loading when it closes.
std::atomic<int> testsWithLoadingFileChooser{0};

bool IsFileChooserLoadingAfterDestruction(std::string_view domain, std::string_view message) {
    if (domain != "Gtk" || testsWithLoadingFileChooser.load() == 0)
        return false;
    for (const char* text :
         {"gtk_tree_view_get_selection: assertion 'GTK_IS_TREE_VIEW (tree_view)' failed",
          "gtk_tree_view_get_model: assertion 'GTK_IS_TREE_VIEW (tree_view)' failed",
          "gtk_tree_selection_unselect_all: assertion 'GTK_IS_TREE_SELECTION (selection)' failed",
          "gtk_tree_selection_get_mode: assertion 'GTK_IS_TREE_SELECTION (selection)' failed",
          "gtk_tree_selection_get_selected: assertion 'GTK_IS_TREE_SELECTION (selection)' "
          "failed"}) {
        if (message == text)
            return true;
    }
    return false;
}

// Whether the calling thread is inside the exported function of that (mangled) name.
bool CalledFrom(const char* mangledName) {
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    char** names = ::backtrace_symbols(frames, count);
    if (names == nullptr)
        return false;
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = std::strstr(names[i], mangledName) != nullptr;
    std::free(names);
    return found;
}

// When a property grid scrolls to show a row's new editor, wx's GTK container gives every child
// a place, the old editors the grid has hidden but not yet destroyed included, and GTK objects
// to placing hidden widgets. Allowed only from inside that scroll (wxPizza::scroll).
bool IsScrollPlacingHiddenEditors(std::string_view domain, std::string_view message) {
    return domain == "Gtk" &&
           message ==
               "gtk_widget_set_allocation: assertion '_gtk_widget_get_visible (widget) || "
               "_gtk_widget_is_toplevel (widget)' failed" &&
           CalledFrom("_ZN7wxPizza6scrollEii");
}

// GTK's file chooser reads its bookmarks from the configuration folder of the user the run
// started as; a test that acts as an ordinary user for a while (folder permissions do not bind
// root) may not look into root's folder. Allowed only while the test acts as another user.
bool IsBookmarksOfTheStartingUser(std::string_view domain, std::string_view message) {
    return domain == "Gtk" && message.starts_with("Unable to open server bookmarks: ") &&
           ::geteuid() != ::getuid();
}

std::string_view FieldText(const GLogField& field) {
    const auto* text = static_cast<const char*>(field.value);
    if (text == nullptr)
        return {};
    return field.length < 0 ? std::string_view(text)
                            : std::string_view(text, static_cast<size_t>(field.length));
}

GLogWriterOutput FailOnToolkitWarnings(GLogLevelFlags level, const GLogField* fields,
                                       gsize fieldCount, gpointer userData) {
    if ((level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0) {
        std::string_view domain;
        std::string_view message;
        for (gsize i = 0; i < fieldCount; ++i) {
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = FieldText(fields[i]);
            else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message = FieldText(fields[i]);
        }
        if (!IsFileChooserLoadingAfterDestruction(domain, message) &&
            !IsScrollPlacingHiddenEditors(domain, message) &&
            !IsBookmarksOfTheStartingUser(domain, message)) {
            if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr)
                ++messagesOutsideTests;
            ADD_FAILURE() << ((level & G_LOG_LEVEL_WARNING) != 0 ? "warning" : "critical")
                          << " from " << (domain.empty() ? "GLib" : domain) << ": " << message;
        }
    }
    return g_log_writer_default(level, fields, fieldCount, userData);
}

// Counts down the tests in which a file chooser's late criticals are allowed (set and counted on
// the toolkit's thread only; the check may run on any).
class FileChooserLoadsEnd : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (testsWithLoadingFileChooser > 0)
            --testsWithLoadingFileChooser;
    }
};

}  // namespace

namespace marlo::test {

LetModalRun::LetModalRun(const char* className) {
    DialogClassLetRun() = className;
}

LetModalRun::~LetModalRun() {
    DialogClassLetRun().clear();
}

void NoteFileDialogAnsweredUnshown() {
    testsWithLoadingFileChooser = 2;
}

}  // namespace marlo::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (ctest's discovery) needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    g_log_set_writer_func(FailOnToolkitWarnings, nullptr, nullptr);
    // Windows started here keep their files in folders of this run, never the user's.
    const marlo::test::TempFolder runFolder;
    if (runFolder.Path().empty() || !UseXdgFoldersUnder(runFolder.Path()))
        return 1;
    g_get_user_config_dir();
    g_get_user_data_dir();
    g_get_user_state_dir();
    g_get_user_cache_dir();
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new FreshXdgFoldersPerTest(runFolder.Path()));
    listeners.Append(new FileChooserLoadsEnd);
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
    int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    lastAnswer.Unregister();
    wxEntryCleanup();
    if (messagesOutsideTests > 0) {
        std::fprintf(stderr, "GTK or GLib printed %d warnings outside the tests\n",
                     messagesOutsideTests.load());
        result = 1;
    }
    return result;
}
