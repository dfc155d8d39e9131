#include "device/write_to_keyboard.h"

#include "device/config_report.h"
#include "model/geometry.h"

namespace marlo {

bool SendConfigReports(HidDevice& device, const KeyTable& table, const KeyboardSettings& settings,
                       const PauseFunction& pause) {
    bool allSent = true;
    for (int n = 0; n < kConfigReportCount; ++n) {
        const ConfigReport report = BuildConfigReport(n, table, settings);
        if (!device.SetFeature(report)) {
            allSent = false;
            break;
        }
        pause(kWritePauseMs);
    }
    // Sent even after a failed report, so the keyboard leaves its receiving state.
    const CommandReport complete = BuildCommandReport(kCommandWriteComplete, 0);
    if (!device.SetFeature(complete))
        allSent = false;
    return allSent;
}

WriteResult WriteToKeyboard(const KeyTable& table, const KeyboardSettings& settings,
                            HidDevice* device, const PauseFunction& pause) {
    // Checked before the device so the user learns about the overlap even with no keyboard.
    if (KeysOverlap(table))
        return {WriteOutcome::KeysOverlap, {kLogKeysOverlap}};
    if (device == nullptr)
        return {WriteOutcome::NoDevice, {}};
    if (!SendConfigReports(*device, table, settings, pause))
        return {WriteOutcome::Failed, {kLogWriteFail}};
    return {WriteOutcome::Written, {kLogWriteSuccess}};
}

}  // namespace marlo
