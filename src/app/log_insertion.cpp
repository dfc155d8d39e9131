/*
 * Plans how much of a message fits in the log, counting UTF-16 units.
 */
#include "app/log_insertion.h"

#include <algorithm>

#include "model/utf8.h"

namespace marlo {

LogInsertion PlanLogInsertion(size_t length, size_t selFrom, size_t selTo, std::string_view message,
                              size_t limit) {
    LogInsertion plan;
    plan.From = std::min({selFrom, selTo, length});
    plan.To = std::min(std::max(selFrom, selTo), length);
    // Room is the limit less what stays once the selection is removed, or zero at or past it:
    // length 10, selection 2 to 5 and limit 10 leave 7, so 3 units fit.
    const size_t remaining = length - (plan.To - plan.From);
    const size_t room = remaining < limit ? limit - remaining : 0;
    plan.Text = TruncateToUtf16Units(message, room);
    plan.CaretAfter = plan.From + Utf16Length(plan.Text);
    return plan;
}

}  // namespace marlo
