#pragma once

#include <string>

#include "device/hid_device.h"
#include "device/transfer_result.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/user_text.h"

namespace marlo {

// Log texts, each logged as TrLine(text).
inline constexpr const char* kLogKeysOverlap =
    TrNoop("Key layout is overlaped!Please adjust the Key!");
inline constexpr const char* kLogWriteSuccess = TrNoop("Write To Keyboard Success!");
inline constexpr const char* kLogWriteFail = TrNoop("Write To Keyboard Fail!");
inline constexpr int kWritePauseMs = 30;

// The write sequence alone: the 16 configuration reports 30 ms apart, stopping at the first
// failure, then always the write-complete command. Returns what the keyboard did not accept ("the
// keyboard did not accept configuration report 8 of 16"); empty when all 17 were delivered.
std::string SendConfigReports(HidDevice& device, const KeyTable& table,
                              const KeyboardSettings& settings, const PauseFunction& pause);

// "Write To Keyboard": refuses an overlapping layout (even with no keyboard), does nothing without
// a device, else runs the write sequence and logs its success or failure. After a failure
// NotAccepted says which report the keyboard did not accept, for callers that say more than the
// log line.
//
//   WriteResult r = WriteToKeyboard(table, settings, link.KeyboardHandle(), SleepPause);
//   for (const std::string& line : r.LogLines) AppendLog(line);
WriteResult WriteToKeyboard(const KeyTable& table, const KeyboardSettings& settings,
                            HidDevice* device, const PauseFunction& pause);

}  // namespace marlo
