#pragma once

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/colour.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/propgrid/property.h>
#include <wx/testing.h>

#include <functional>
#include <utility>

#include <string>

#include "gui_test_main.h"
#include "model/colour.h"

// Modal dialogs in these tests are answered by expectations; a missing or unexpected dialog is a
// test failure rather than a wx assertion.
class GtestModalHook : public wxTestingModalHook {
public:
    GtestModalHook() = default;

protected:
    int Enter(wxDialog* dialog) override {
        if (wxDynamicCast(dialog, wxFileDialog) != nullptr)
            marlo::test::NoteFileDialogAnsweredUnshown();
        return wxTestingModalHook::Enter(dialog);
    }
    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message.utf8_string(); }
};

// Answers a modal dialog of type T: the steps act on the dialog and return its result.
template <class T>
class AnswerDialog : public wxExpectModalBase<T, AnswerDialog<T>> {
public:
    explicit AnswerDialog(std::function<int(T&)> steps) : steps_(std::move(steps)) {}

protected:
    int OnInvoked(T* dialog) const override { return steps_(*dialog); }

private:
    std::function<int(T&)> steps_;
};

// Runs code with its modal dialogs answered by the expectations, in order.
#define MARLO_EXPECT_DIALOGS(code, ...)                                  \
    {                                                                    \
        GtestModalHook wx_hook;                                          \
        wxCALL_FOR_EACH(WX_TEST_IMPL_ADD_EXPECTATION, __VA_ARGS__) code; \
        wx_hook.CheckUnmetExpectations();                                \
    }

// What a user's click on a check box does: the box toggles, then tells its handlers.
inline void ClickCheckBox(wxCheckBox* box) {
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->ProcessWindowEvent(event);
}

// What picking an entry from a combo box's list does.
inline void PickComboEntry(wxComboBox* combo, int position) {
    combo->SetSelection(position);
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    event.SetInt(position);
    event.SetString(combo->GetString(static_cast<unsigned>(position)));
    combo->ProcessWindowEvent(event);
}

namespace marlo::test {

// A grid row's value as the grid shows it.
inline std::string Text(wxPGProperty* row) {
    return row ? row->GetValueAsString().utf8_string() : "<missing row>";
}

// The colour a colour row holds.
inline Colour RowColour(wxPGProperty* row) {
    wxColour colour;
    colour << row->GetValue();
    return MakeColour(colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace marlo::test
