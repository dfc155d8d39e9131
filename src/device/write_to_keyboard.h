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

// "Write To Keyboard": refuses an overlapping layout (even with no keyboard), does nothing without
// a device, else sends the 16 configuration reports 30 ms apart, stopping at the first failure,
// then always the write-complete command. After a failed send, failureReason (when given) says
// which report the keyboard did not accept, for callers that say more than the log line.
//
//   TransferResult r = WriteToKeyboard(table, settings, link.KeyboardHandle(), SleepPause);
//   for (const std::string& line : r.LogLines) AppendLog(line);
TransferResult WriteToKeyboard(const KeyTable& table, const KeyboardSettings& settings,
                               HidDevice* device, const PauseFunction& pause,
                               std::string* failureReason = nullptr);

}  // namespace marlo
