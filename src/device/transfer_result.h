#pragma once

#include <functional>
#include <string>
#include <vector>

namespace marlo {

// Pauses the calling thread for the given milliseconds. The sequences take it as a parameter so
// tests can record the pacing instead of waiting; programs pass SleepPause.
using PauseFunction = std::function<void(int milliseconds)>;

void SleepPause(int milliseconds);

// What the window must do after a transfer.
struct TransferResult {
    // Lines for the message log, in order, each ending in "\r\n".
    std::vector<std::string> LogLines;
    // The key table and settings were replaced: clear the canvas editing state (add-key mode,
    // cursor kind, add-key sizing and moving; resizing keeps its value), show the settings grid
    // and redraw the canvas. The selection is already cleared in the table.
    bool LayoutReplaced = false;
};

}  // namespace marlo
