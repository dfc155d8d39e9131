#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace marlo {

// The message log holds at most this many characters.
inline constexpr size_t kLogCharacterLimit = 4'000'000;

// How a message goes into the log: it replaces the current selection [From, To) and the caret
// ends up after it. Positions count characters.
struct LogInsertion {
    size_t From = 0;
    size_t To = 0;
    std::string Text;  // the part of the message that fits under the limit; may be empty
    size_t CaretAfter = 0;
};

// Plans the insertion of a message into a log of `length` characters whose selection runs from
// selFrom to selTo (either order; out-of-range positions are clamped). Characters that would take
// the log past `limit` are left out; nothing else changes.
LogInsertion PlanLogInsertion(size_t length, size_t selFrom, size_t selTo, std::string_view message,
                              size_t limit = kLogCharacterLimit);

}  // namespace marlo
