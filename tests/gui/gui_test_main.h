#pragma once

namespace marlo::test {

// Tells the shared test main that a test answered a file dialog without its being shown, which
// lets the toolkit's file chooser end its folder loading after the dialog is gone (see
// gui_test_main.cpp). GtestModalHook calls it.
void NoteFileDialogAnsweredUnshown();

// While it lives, modal dialogs of the named wx class run as they would for a user instead of
// failing the test: for a dialog that shows nothing and ends by itself, as wx's GTK print dialog
// does when a wxPrinter prints without prompting.
class LetModalRun {
public:
    explicit LetModalRun(const char* className);
    ~LetModalRun();
    LetModalRun(const LetModalRun&) = delete;
    LetModalRun& operator=(const LetModalRun&) = delete;
};

}  // namespace marlo::test
