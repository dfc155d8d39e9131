/*
 * Reads the keyboard's stored configuration. FetchConfigReports requests each configuration report
 * in turn with a read-request command, fetches it with a feature get, and pauses after every call.
 * ReadFromKeyboard decodes the full set and applies it to the table and settings only when the
 * configured marker is present. It returns an outcome with the log lines to show.
 */
#include "device/read_from_keyboard.h"

#include "device/config_report.h"
#include "model/user_text.h"

namespace marlo {

bool FetchConfigReports(HidDevice& device, const PauseFunction& pause, ConfigReports& answers) {
    for (int n = 0; n < kConfigReportCount; ++n) {
        const auto number = static_cast<uint8_t>(n);
        const CommandReport request = BuildCommandReport(kCommandReadRequest, number);
        if (!device.SetFeature(request))
            return false;
        pause(kReadPauseMs);

        ConfigReport& answer = answers[static_cast<size_t>(n)];
        // GetFeature fills the caller's buffer in place, so it is zeroed and given the report id,
        // length and number first.
        answer.fill(0);
        answer[0] = kConfigReportId;
        answer[1] = static_cast<uint8_t>(kConfigReportLength);
        answer[2] = number;
        if (!device.GetFeature(answer))
            return false;
        pause(kReadPauseMs);
    }
    return true;
}

ReadResult ReadFromKeyboard(KeyTable& table, KeyboardSettings& settings, const Scale& scale,
                            HidDevice* device, const PauseFunction& pause) {
    if (device == nullptr)
        return {ReadOutcome::NoDevice, {}};

    // On a failed fetch the partly filled answers are dropped, and table and settings stay as they
    // were.
    ConfigReports answers{};
    if (!FetchConfigReports(*device, pause, answers))
        return {ReadOutcome::Failed, {TrLine(kLogReadFail)}};

    const DecodedConfiguration config = DecodeConfigReports(answers);
    if (!config.MarkerPresent)
        return {ReadOutcome::Uninitialized, {TrLine(kLogReadSuccess), TrLine(kLogUninitialized)}};
    ApplyConfiguration(config, table, settings, scale);
    return {ReadOutcome::Replaced, {TrLine(kLogReadSuccess)}};
}

}  // namespace marlo
