#include "device/write_to_keyboard.h"

#include <utility>

#include "device/config_report.h"
#include "model/geometry.h"

namespace marlo {

TransferResult WriteToKeyboard(const KeyTable& table, const KeyboardSettings& settings,
                               HidDevice* device, const PauseFunction& pause,
                               std::string* failureReason) {
    TransferResult result;
    // Checked before the device so the user learns about the overlap even with no keyboard.
    if (KeysOverlap(table)) {
        result.LogLines.push_back(TrLine(kLogKeysOverlap));
        return result;
    }
    if (device == nullptr)
        return result;

    std::string reason;
    for (int n = 0; n < kConfigReportCount; ++n) {
        const ConfigReport report = BuildConfigReport(n, table, settings);
        if (!device->SetFeature(report)) {
            reason = Tr("the keyboard did not accept configuration report %1 of %2", n + 1,
                        kConfigReportCount);
            break;
        }
        pause(kWritePauseMs);
    }
    // Sent even after a failed report, so the keyboard leaves its receiving state.
    const CommandReport complete = BuildCommandReport(kCommandWriteComplete, 0);
    if (!device->SetFeature(complete) && reason.empty())
        reason = Tr("the keyboard did not accept the write-complete command");

    result.LogLines.push_back(TrLine(reason.empty() ? kLogWriteSuccess : kLogWriteFail));
    if (failureReason != nullptr)
        *failureReason = std::move(reason);
    return result;
}

}  // namespace marlo
