#pragma once

#include "device/checked_write.h"
#include "device/keyboard_link.h"
#include "device/transfer_result.h"
#include "editing/command_result.h"

namespace marlo {

// Read From Keyboard after the transfer: its log lines; when the keys were replaced, the editing
// reset a read makes, the settings grid, a redraw and an undo step.
CommandResult ReadCommandResult(const ReadResult& read);

// Write To Keyboard after the transfer: its log lines only.
CommandResult WriteCommandResult(const CheckedWriteResult& written);

// A connection check or device event: its log lines. The transfer buttons follow the connection
// through their enabled rule.
CommandResult LinkCommandResult(const LinkResult& link);

}  // namespace marlo
