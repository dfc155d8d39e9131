#pragma once

#include <functional>
#include <string>
#include <vector>

namespace marlo {

// Pauses the calling thread for the given milliseconds. The sequences take it as a parameter so
// tests can record the pacing instead of waiting; programs pass SleepPause.
using PauseFunction = std::function<void(int milliseconds)>;

void SleepPause(int milliseconds);

// What "Write To Keyboard" did.
enum class WriteOutcome {
    KeysOverlap,  // refused: two used keys overlap; nothing was sent
    NoDevice,     // no keyboard is open; nothing was sent
    Failed,       // a report was not delivered
    Written,      // all 16 configuration reports and the write-complete command were delivered
};

// What "Read From Keyboard" did.
enum class ReadOutcome {
    NoDevice,       // no keyboard is open; nothing was asked
    Failed,         // a request or an answer failed; the layout is untouched
    Uninitialized,  // the keyboard holds no configuration; the layout is untouched
    Replaced,       // the key table and settings now hold the keyboard's configuration
};

// A transfer's outcome and its report for the message log, in order, each line ending in "\r\n".
struct WriteResult {
    WriteOutcome Outcome = WriteOutcome::NoDevice;
    std::vector<std::string> LogLines{};
    // Failed: which report the keyboard did not accept ("the keyboard did not accept the
    // write-complete command"); empty otherwise.
    std::string NotAccepted{};
};

struct ReadResult {
    ReadOutcome Outcome = ReadOutcome::NoDevice;
    std::vector<std::string> LogLines{};
};

}  // namespace marlo
