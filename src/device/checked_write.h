#pragma once

#include <functional>
#include <string>
#include <vector>

#include "device/hid_device.h"
#include "device/transfer_result.h"
#include "model/backup_outcome.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

struct CheckedWriteOptions {
    bool Backup = true;  // read and keep what the keyboard held before anything is sent
    bool Verify = true;  // read the configuration back and compare it with what was sent
};

// Keeps the configuration the keyboard held (legends are defaults: the keyboard has none).
using BackupSink = std::function<BackupOutcome(const KeyTable& held, const KeyboardSettings&)>;

struct CheckedWriteResult {
    std::vector<std::string> LogLines;  // each ending in "\r\n"
    bool Success = false;
};

// The feature report calls a write that goes through takes: each read 32, the write itself 17.
int CheckedWriteCalls(const CheckedWriteOptions& options);

// "Write To Keyboard" with a backup before and a check after:
//   1. the overlap refusal and the missing device as WriteToKeyboard;
//   2. backup: the read sequence; a configured keyboard's configuration goes to the sink, whose
//      line says where it is. A failed read or save sends nothing: the Fail line and the reason;
//   3. the write sequence itself (16 reports, write-complete), as WriteToKeyboard sends it;
//   4. verify: the read sequence again; the stored bytes that count (configuration_diff.h) must
//      equal those sent, else the Fail line and "Keyboard holds a different value for Key3,
//      Key7". Success is logged only after a verified write.
// The layout passed in is never changed; the read-back replaces nothing on the screen.
CheckedWriteResult WriteToKeyboardChecked(const KeyTable& table, const KeyboardSettings& settings,
                                          HidDevice* device, const PauseFunction& pause,
                                          const Scale& scale, const CheckedWriteOptions& options,
                                          const BackupSink& backup);

}  // namespace marlo
