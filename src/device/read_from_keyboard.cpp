#include "device/read_from_keyboard.h"

#include "device/config_report.h"

namespace marlo {

bool FetchConfigReports(HidDevice& device, const PauseFunction& pause, ConfigReports& answers) {
    for (int n = 0; n < kConfigReportCount; ++n) {
        const auto number = static_cast<uint8_t>(n);
        const CommandReport request = BuildCommandReport(kCommandReadRequest, number);
        if (!device.SetFeature(request))
            return false;
        pause(kReadPauseMs);

        ConfigReport& answer = answers[static_cast<size_t>(n)];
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

TransferResult ReadFromKeyboard(KeyTable& table, KeyboardSettings& settings, const Scale& scale,
                                HidDevice* device, const PauseFunction& pause) {
    TransferResult result;
    if (device == nullptr)
        return result;

    ConfigReports answers{};
    if (!FetchConfigReports(*device, pause, answers)) {
        result.LogLines.push_back(TrLine(kLogReadFail));
        return result;
    }
    result.LogLines.push_back(TrLine(kLogReadSuccess));

    const DecodedConfiguration config = DecodeConfigReports(answers);
    if (!config.MarkerPresent) {
        result.LogLines.push_back(TrLine(kLogUninitialized));
        return result;
    }
    ApplyConfiguration(config, table, settings, scale);
    result.LayoutReplaced = true;
    return result;
}

}  // namespace marlo
