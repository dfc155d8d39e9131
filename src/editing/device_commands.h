#pragma once

#include "device/transfer_result.h"
#include "editing/command_result.h"

namespace marlo {

// Read From Keyboard after the transfer: its log lines; when the keys were replaced, the editing
// reset a read makes, the settings grid, a redraw and an undo step.
CommandResult ReadCommandResult(const TransferResult& transfer);

// Write To Keyboard after the transfer: its log lines only.
CommandResult WriteCommandResult(const TransferResult& transfer);

}  // namespace marlo
