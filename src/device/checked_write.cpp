/*
 * Performs a keyboard write with an optional backup read before it and an optional verification
 * read after it, collecting log lines in order. A failed backup read or save returns before
 * anything is sent. After sending, the verify step rebuilds the expected reports from the same
 * layout and compares them with those read back. Success is set only at the very end.
 */
#include "device/checked_write.h"

#include "device/config_report.h"
#include "device/configuration_diff.h"
#include "device/read_from_keyboard.h"
#include "device/write_to_keyboard.h"
#include "model/geometry.h"
#include "model/user_text.h"

namespace marlo {
namespace {

// Adds the Fail line and then the reason, each ending in CR LF, after the lines logged so far;
// Success stays false.
CheckedWriteResult Failed(std::vector<std::string> lines, const std::string& reason) {
    lines.push_back(TrLine(kLogWriteFail));
    lines.push_back(reason + "\r\n");
    return {std::move(lines), false};
}

// The reason as a log line reads: "The keyboard did not ...".
std::string Sentence(std::string reason) {
    // Only an ASCII lowercase first letter changes: "keyboard did not answer" becomes "Keyboard
    // did not answer"; an empty reason stays empty.
    if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z')
        reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    return reason;
}

// Separates names with ", ", so {"Key3", "Key7"} gives "Key3, Key7" and no names give an empty
// string.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

int CheckedWriteCalls(const CheckedWriteOptions& options) {
    // A read asks for each report and fetches it; a write sends each, then the write-complete.
    constexpr int kReadCalls = 2 * kConfigReportCount;
    constexpr int kWriteCalls = kConfigReportCount + 1;
    // With both options on: 32 + 17 + 32 = 81 calls; with neither, 17.
    return (options.Backup ? kReadCalls : 0) + kWriteCalls + (options.Verify ? kReadCalls : 0);
}

CheckedWriteResult WriteToKeyboardChecked(const KeyTable& table, const KeyboardSettings& settings,
                                          HidDevice* device, const PauseFunction& pause,
                                          const Scale& scale, const CheckedWriteOptions& options,
                                          const BackupSink& backup) {
    CheckedWriteResult result;
    // The overlap refusal comes before the device check, so it is logged even with no keyboard.
    if (KeysOverlap(table)) {
        result.LogLines.push_back(TrLine(kLogKeysOverlap));
        return result;
    }
    if (device == nullptr)
        return result;

    if (options.Backup) {
        ConfigReports held{};
        if (!FetchConfigReports(*device, pause, held))
            return Failed(std::move(result.LogLines),
                          Tr("Could not read the keyboard's configuration for a backup; "
                             "nothing was written"));
        const DecodedConfiguration config = DecodeConfigReports(held);
        // An unconfigured keyboard, or no sink, skips the backup and its line but does not stop
        // the write.
        if (config.MarkerPresent && backup) {
            KeyTable heldTable;
            KeyboardSettings heldSettings;
            ApplyConfiguration(config, heldTable, heldSettings, scale);
            const BackupOutcome outcome = backup(heldTable, heldSettings);
            if (!outcome.Ok)
                return Failed(std::move(result.LogLines),
                              Tr("Could not save the keyboard's configuration (%1); nothing "
                                 "was written",
                                 outcome.Reason));
            result.LogLines.push_back(
                outcome.Saved ? TrLine("Keyboard configuration saved to %1", outcome.Path)
                              : TrLine("Keyboard configuration already saved in %1", outcome.Path));
        }
    }

    // Any non-empty text is the keyboard's refusal; it becomes the reason sentence and nothing
    // more is read.
    if (std::string notAccepted = SendConfigReports(*device, table, settings, pause);
        !notAccepted.empty())
        return Failed(std::move(result.LogLines), Sentence(std::move(notAccepted)));

    if (options.Verify) {
        ConfigReports stored{};
        if (!FetchConfigReports(*device, pause, stored))
            return Failed(std::move(result.LogLines),
                          Tr("Could not read the configuration back to check it"));
        const std::vector<std::string> differing =
            DifferingStoredValues(StoredReports(table, settings), stored);
        if (!differing.empty())
            return Failed(std::move(result.LogLines),
                          Tr("Keyboard holds a different value for %1", Joined(differing)));
    }
    result.LogLines.push_back(TrLine(kLogWriteSuccess));
    result.Success = true;
    return result;
}

}  // namespace marlo
