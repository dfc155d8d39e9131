#include <wx/msgdlg.h>

#include "app/main_window.h"
#include "files/layout_writer.h"
#include "files/recovery_copy.h"

namespace marlo {

namespace {

constexpr int kRecoveryTimerId = 3;
// How often the copy is brought in step with the layout: a crash loses at most this much work.
constexpr int kRecoveryIntervalMs = 3000;

}  // namespace

void CMarlo_UtilityDlg::StartRecovery() {
    if (Options.RecoveryFolder.empty())
        return;
    Recovery = std::make_unique<RecoveryCopy>(Options.RecoveryFolder);
    RecoveryTimer.SetOwner(this, kRecoveryTimerId);
    Bind(wxEVT_TIMER, &CMarlo_UtilityDlg::OnRecoveryTimer, this, kRecoveryTimerId);
    RecoveryTimer.Start(kRecoveryIntervalMs);
    // Asked once the window is up, so the question has the window to sit on.
    CallAfter([this] { OfferRecoveryCopy(); });
}

void CMarlo_UtilityDlg::OfferRecoveryCopy() {
    if (IsBeingDeleted() || Options.RecoveryFolder.empty())
        return;
    std::optional<LeftRecoveryCopy> left = ClaimLeftRecoveryCopy(Options.RecoveryFolder);
    if (!left)
        return;
    LayoutReadResult read = left->Read(ViewScale, Keyboard);
    if (!read.ok)
        return;  // unreadable: left where it is, for the user to look at
    wxMessageDialog question(this,
                             "A window that did not close properly left an unsaved layout.\n"
                             "Restore it?",
                             wxString::FromUTF8(Options.ApplicationName),
                             wxYES_NO | wxYES_DEFAULT | wxICON_QUESTION);
    question.SetYesNoLabels("Restore", "Discard");
    const bool restore = question.ShowModal() == wxID_YES;
    if (restore) {
        Keys = std::move(read.table);
        Keyboard = read.settings;
        CarryOut({.Redraw = true,
                  .ShowSettingsGrid = true,
                  .ResetEditing = EditingReset::All,
                  .LayoutChanged = true,
                  .StepName = "Restore"});
        CheckRecoveryCopy();  // our own copy holds it before the old one goes
    }
    left->Discard();
}

void CMarlo_UtilityDlg::CheckRecoveryCopy() {
    if (!Recovery)
        return;
    if (!HasUnsavedChanges()) {
        if (!CopiedLayoutBytes.empty())
            Recovery->Remove();
        CopiedLayoutBytes.clear();
        return;
    }
    const std::string bytes = WriteLayout(Keys, Keyboard);
    if (bytes == CopiedLayoutBytes)
        return;
    // A failed write is tried again at the next tick; the user's work is not interrupted.
    if (Recovery->Write(Keys, Keyboard).ok)
        CopiedLayoutBytes = bytes;
}

std::string CMarlo_UtilityDlg::RecoveryCopyPath() const {
    return Recovery && !CopiedLayoutBytes.empty() ? Recovery->Path() : std::string();
}

void CMarlo_UtilityDlg::OnRecoveryTimer(wxTimerEvent&) {
    CheckRecoveryCopy();
}

void CMarlo_UtilityDlg::EndRecovery() {
    RecoveryTimer.Stop();
    if (Recovery)
        Recovery->Close();
    Recovery.reset();
    CopiedLayoutBytes.clear();
}

}  // namespace marlo
