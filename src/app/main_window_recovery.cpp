#include <glib.h>
#include <wx/msgdlg.h>

#include <ctime>

#include "app/main_window.h"
#include "editing/recovery_commands.h"
#include "files/recovery_copy.h"
#include "properties/wx_user_text.h"

namespace marlo {

namespace {

constexpr int kRecoveryTimerId = 3;
// How often the copy is brought in step with the layout: a crash loses at most this much work.
constexpr int kRecoveryIntervalMs = 3000;

// GLib's local time reads the time zone the same way on every system.
std::tm LocalTime(std::time_t time) {
    std::tm local{};
    GDateTime* moment = g_date_time_new_from_unix_local(static_cast<gint64>(time));
    if (moment == nullptr)
        return local;
    local.tm_year = g_date_time_get_year(moment) - 1900;
    local.tm_mon = g_date_time_get_month(moment) - 1;
    local.tm_mday = g_date_time_get_day_of_month(moment);
    local.tm_yday = g_date_time_get_day_of_year(moment) - 1;
    local.tm_wday = g_date_time_get_day_of_week(moment) % 7;
    local.tm_hour = g_date_time_get_hour(moment);
    local.tm_min = g_date_time_get_minute(moment);
    local.tm_sec = g_date_time_get_second(moment);
    local.tm_isdst = g_date_time_is_daylight_savings(moment) ? 1 : 0;
    g_date_time_unref(moment);
    return local;
}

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
    RecoveredWork work = left->Read(ViewScale, Keyboard);
    if (!work.layout.Ok)
        return;  // unreadable: left where it is, for the user to look at
    const std::string when =
        RecoveryTimeText(LocalTime(work.writtenAt), LocalTime(std::time(nullptr)));
    wxMessageDialog question(
        this, wxString::FromUTF8(RecoveryQuestion(work.sourceFile, when, LayoutFilePath())),
        wxString::FromUTF8(Options.ApplicationName), wxYES_NO | wxYES_DEFAULT | wxICON_QUESTION);
    question.SetYesNoLabels(TrWx("Restore"), TrWx("Discard"));
    const bool restore = question.ShowModal() == wxID_YES;
    if (restore) {
        RunCommand([&] {
            return RestoreRecoveredWork(std::move(work.layout), work.sourceFile, when, Keys,
                                        Keyboard);
        });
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
    const std::string source = LayoutFilePath();
    const std::string bytes = RecoveryCopyBytes(Keys, Keyboard, source);
    if (bytes == CopiedLayoutBytes)
        return;
    // A failed write is tried again at the next tick; the user's work is not interrupted.
    if (Recovery->Write(Keys, Keyboard, source).Ok)
        CopiedLayoutBytes = bytes;
}

std::string CMarlo_UtilityDlg::RecoveryCopyPath() const {
    return Recovery && !CopiedLayoutBytes.empty() ? Recovery->Path() : std::string();
}

void CMarlo_UtilityDlg::OnRecoveryTimer(wxTimerEvent&) {
    CheckRecoveryCopy();
}

void CMarlo_UtilityDlg::EndRecovery(RecoveryAtExit atExit) {
    RecoveryTimer.Stop();
    if (Recovery) {
        // A close nobody may refuse (the session ends) leaves unsaved work for the next start:
        // the copy is brought in step and kept, and only its lock goes with this process.
        if (atExit == RecoveryAtExit::KeepUnsavedWork && HasUnsavedChanges())
            CheckRecoveryCopy();
        else
            Recovery->Close();
    }
    Recovery.reset();
    CopiedLayoutBytes.clear();
}

}  // namespace marlo
