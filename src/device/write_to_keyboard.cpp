/*
 * WriteToKeyboard first checks the layout, then the device. SendConfigReports builds each
 * configuration report from the key table and settings and sends it, pausing between reports
 * through the injected pause. It finishes with the write-complete command. The first message that
 * is not delivered becomes the result's NotAccepted text and turns the outcome to Failed.
 */
#include "device/write_to_keyboard.h"

#include <utility>

#include "device/config_report.h"
#include "model/geometry.h"
#include "model/user_text.h"

namespace marlo {

std::string SendConfigReports(HidDevice& device, const KeyTable& table,
                              const KeyboardSettings& settings, const PauseFunction& pause) {
    std::string notAccepted;
    for (int n = 0; n < kConfigReportCount; ++n) {
        const ConfigReport report = BuildConfigReport(n, table, settings);
        if (!device.SetFeature(report)) {
            notAccepted = Tr("the keyboard did not accept configuration report %1 of %2", n + 1,
                             kConfigReportCount);
            break;
        }
        // The pause follows every delivered report, the last one too, so the command also comes a
        // full pause after report 16.
        pause(kWritePauseMs);
    }
    // Sent even after a failed report, so the keyboard leaves its receiving state.
    const CommandReport complete = BuildCommandReport(kCommandWriteComplete, 0);
    // A failed command names itself only when every report got through; otherwise the first
    // refused report stays the reason.
    if (!device.SetFeature(complete) && notAccepted.empty())
        notAccepted = Tr("the keyboard did not accept the write-complete command");
    return notAccepted;
}

WriteResult WriteToKeyboard(const KeyTable& table, const KeyboardSettings& settings,
                            HidDevice* device, const PauseFunction& pause) {
    // Checked before the device so the user learns about the overlap even with no keyboard.
    if (KeysOverlap(table))
        return {WriteOutcome::KeysOverlap, {TrLine(kLogKeysOverlap)}};
    if (device == nullptr)
        return {WriteOutcome::NoDevice, {}};
    std::string notAccepted = SendConfigReports(*device, table, settings, pause);
    if (!notAccepted.empty())
        return {WriteOutcome::Failed, {TrLine(kLogWriteFail)}, std::move(notAccepted)};
    return {WriteOutcome::Written, {TrLine(kLogWriteSuccess)}};
}

}  // namespace marlo
