#include "app/message_log.h"

#include <algorithm>

#include <wx/textctrl.h>

#include "app/log_insertion.h"

namespace marlo {

void MessageLog::Append(const std::string& utf8Text) {
    long from = 0;
    long to = 0;
    Control->GetSelection(&from, &to);
    const long length = Control->GetLastPosition();
    const LogInsertion plan = PlanLogInsertion(static_cast<size_t>(std::max(length, 0L)),
                                               static_cast<size_t>(std::max(from, 0L)),
                                               static_cast<size_t>(std::max(to, 0L)), utf8Text);
    const long planFrom = static_cast<long>(plan.From);
    const long planTo = static_cast<long>(plan.To);
    if (plan.Text.empty())
        return;  // nothing fits: the log stays as it is
    // Replace() works on read-only controls too and keeps no undo record on GTK.
    Control->Replace(planFrom, planTo, wxString::FromUTF8(plan.Text));
    Control->SetInsertionPoint(static_cast<long>(plan.CaretAfter));
}

std::string MessageLog::Text() const {
    return Control->GetValue().ToStdString(wxConvUTF8);
}

}  // namespace marlo
