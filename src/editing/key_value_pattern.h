#pragma once

// Assign Key Values: many keys get their key values in one go, from a start value onwards.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editing/command_result.h"
#include "model/key_table.h"
#include "model/key_value.h"

namespace marlo {

// What comes after the last key of the run (F12 after F1...).
enum class PatternWrap {
    Stop,                // the pattern ends
    ShiftCtrlCtrlShift,  // the run again with Shift, then Ctrl, then Ctrl+Shift added
};

// Values step through the run of main keys that holds the start value's key: F1 to F12, a to z,
// 1 to 0 or the keypad's (1) to (0), each with the start value's modifiers.
struct KeyValuePattern {
    KeyValue Start;
    PatternWrap Wrap = PatternWrap::Stop;
};

// The values of the pattern in order, or nothing when the start's key begins no run.
std::optional<std::vector<KeyValue>> PatternValues(const KeyValuePattern& pattern);

struct KeyValuePlan {
    std::vector<std::pair<int, KeyValue>> Values;  // slot and its new value, in reading order
    std::optional<std::string> Refusal;            // why nothing can be assigned
};

// The values the keys in the slots get: in reading order (rows top to bottom, each left to
// right), the pattern's values one after the other, passing over every value another used key
// already sends. Refused when the pattern runs out before the keys do.
KeyValuePlan PlanKeyValues(const KeyTable& table, const std::vector<int>& slots,
                           const KeyValuePattern& pattern);

// Assign Key Values over the used keys among the slots as one undo step; a refusal is logged and
// changes nothing.
CommandResult AssignKeyValuesCommand(KeyTable& table, const std::vector<int>& slots,
                                     const KeyValuePattern& pattern);

}  // namespace marlo
