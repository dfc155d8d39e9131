#include "device/write_to_keyboard.h"

#include "device/config_report.h"
#include "model/geometry.h"

namespace marlo {

TransferResult WriteToKeyboard(const KeyTable& table, const KeyboardSettings& settings,
                               HidDevice* device, const PauseFunction& pause) {
    TransferResult result;
    // Checked before the device so the user learns about the overlap even with no keyboard.
    if (KeysOverlap(table)) {
        result.LogLines.push_back(TrLine(kLogKeysOverlap));
        return result;
    }
    if (device == nullptr)
        return result;

    bool allSent = true;
    for (int n = 0; n < kConfigReportCount; ++n) {
        const ConfigReport report = BuildConfigReport(n, table, settings);
        if (!device->SetFeature(report)) {
            allSent = false;
            break;
        }
        pause(kWritePauseMs);
    }
    // Sent even after a failed report, so the keyboard leaves its receiving state.
    const CommandReport complete = BuildCommandReport(kCommandWriteComplete, 0);
    if (!device->SetFeature(complete))
        allSent = false;

    result.LogLines.push_back(TrLine(allSent ? kLogWriteSuccess : kLogWriteFail));
    return result;
}

}  // namespace marlo
