#pragma once

namespace marlo::test {

// Tells the shared test main that a test answered a file dialog without its being shown, which
// lets the toolkit's file chooser end its folder loading after the dialog is gone (see
// gui_test_main.cpp). GtestModalHook calls it.
void NoteFileDialogAnsweredUnshown();

}  // namespace marlo::test
