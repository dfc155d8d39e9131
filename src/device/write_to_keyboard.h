#pragma once

#include <string>

#include "device/hid_device.h"
#include "device/transfer_result.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"

namespace marlo {

inline constexpr const char* kLogKeysOverlap = "Key layout is overlaped!Please adjust the Key!\r\n";
inline constexpr const char* kLogWriteSuccess = "Write To Keyboard Success!\r\n";
inline constexpr const char* kLogWriteFail = "Write To Keyboard Fail!\r\n";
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
