#pragma once

#include "model/key_table.h"
#include "model/user_text.h"

namespace marlo {

inline constexpr const char* kKeyIsFullMessage = TrNoop("Key is full!");

enum class AddKeyDecision {
    ArmPlacement,  // the next left press inside the keyboard area places a new key
    KeyIsFull,     // show kKeyIsFullMessage in a modal box; change nothing
};

// What the "Add Key" button does with the table as it is.
AddKeyDecision OnAddKey(const KeyTable& table);

}  // namespace marlo
