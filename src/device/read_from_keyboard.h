#pragma once

#include "device/config_report.h"
#include "device/hid_device.h"
#include "device/transfer_result.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"
#include "model/user_text.h"

namespace marlo {

// Log texts, each logged as TrLine(text).
inline constexpr const char* kLogReadSuccess = TrNoop("Read From Keyboard Success!");
inline constexpr const char* kLogReadFail = TrNoop("Read From Keyboard Fail!");
inline constexpr const char* kLogUninitialized = TrNoop("Keyboard is Uninitialized!");
inline constexpr int kReadPauseMs = 2;

// The read sequence alone: requests and fetches the 16 configuration reports, 2 ms after each
// request and each answer, stopping at the first failed call (false).
bool FetchConfigReports(HidDevice& device, const PauseFunction& pause, ConfigReports& answers);

// "Read From Keyboard": does nothing without a device; else requests and fetches the 16
// configuration reports (2 ms after each request and each answer). A failed call leaves the layout
// untouched; an answer without the configured marker leaves it untouched too; otherwise the table
// and settings are replaced.
//
//   ReadResult r = ReadFromKeyboard(table, settings, scale, link.KeyboardHandle(), SleepPause);
//   if (r.Outcome == ReadOutcome::Replaced) ...the keys on screen are the keyboard's now...
ReadResult ReadFromKeyboard(KeyTable& table, KeyboardSettings& settings, const Scale& scale,
                            HidDevice* device, const PauseFunction& pause);

}  // namespace marlo
