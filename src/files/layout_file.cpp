/*
 * Runs the File menu's Open and Save on a chosen path and reports each outcome as a result with a
 * log line and a reason. Open reads the file's bytes and hands them to ReadLayout. Save checks
 * that every text can be stored, then writes WriteLayout's output atomically. SaveLogLines turns a
 * save result into log lines.
 */
#include "files/layout_file.h"

#include "files/file_io.h"
#include "files/layout_format.h"
#include "files/layout_reader.h"
#include "files/layout_writer.h"
#include "model/user_text.h"

namespace marlo {

LayoutOpenResult OpenLayoutFile(const std::string& path, const Scale& scale,
                                const KeyboardSettings& currentSettings) {
    LayoutOpenResult result;
    // Set before any check, so every early return below carries the failure line.
    result.LogLine = TrLine("Open File Fail!");
    if (path.empty()) {
        result.Reason = Tr("no file name given");
        return result;
    }
    // The size bound refuses an oversized file before all of it is held in memory.
    FileReadResult file = ReadWholeFile(path, kMaxLayoutFileBytes);
    if (!file.Ok) {
        result.Reason = std::move(file.Reason);
        return result;
    }
    LayoutReadResult layout = ReadLayout(file.bytes, scale, currentSettings);
    if (!layout.Ok) {
        result.ErrorLine = layout.errorLine;
        result.Reason = std::move(layout.Reason);
        return result;
    }
    result.Ok = true;
    result.Table = std::move(layout.table);
    result.Settings = std::move(layout.settings);
    result.LogLine = TrLine("Open File Success!");
    return result;
}

LayoutSaveResult SaveLayoutFile(const std::string& path, const KeyTable& table,
                                const KeyboardSettings& settings) {
    LayoutSaveResult result;
    if (path.empty()) {
        result.Reason = Tr("no file name given");
        return result;
    }
    // Set only after the empty-path check, so a cancelled dialog leaves LogLine empty and nothing
    // is logged.
    result.LogLine = TrLine("Save File Fail!");
    // Checked before anything is written, so a refused save leaves the file on disk as it was.
    if (auto problem = FindUnstorableText(table, settings)) {
        result.Reason = std::move(*problem);
        return result;
    }
    FileWriteResult written = SaveFileAtomically(path, WriteLayout(table, settings));
    if (!written.Ok) {
        result.Reason = std::move(written.Reason);
        return result;
    }
    result.Ok = true;
    result.LogLine = TrLine("Save File Success!");
    return result;
}

std::vector<std::string> SaveLogLines(const LayoutSaveResult& result) {
    std::vector<std::string> lines;
    if (result.LogLine.empty())
        return lines;
    lines.push_back(result.LogLine);
    // The reason gets CR LF appended and is added only when the save did not succeed.
    if (!result.Ok && !result.Reason.empty())
        lines.push_back(result.Reason + "\r\n");
    return lines;
}

}  // namespace marlo
