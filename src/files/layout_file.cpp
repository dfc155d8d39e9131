#include "files/layout_file.h"

#include "files/file_io.h"
#include "files/layout_format.h"
#include "files/layout_reader.h"
#include "files/layout_writer.h"

namespace marlo {

LayoutOpenResult OpenLayoutFile(const std::string& path, const Scale& scale,
                                const KeyboardSettings& currentSettings) {
    LayoutOpenResult result;
    result.LogLine = kOpenFailLog;
    if (path.empty()) {
        result.Reason = "no file name given";
        return result;
    }
    FileReadResult file = ReadWholeFile(path, kMaxLayoutFileBytes);
    if (!file.ok) {
        result.Reason = std::move(file.reason);
        return result;
    }
    LayoutReadResult layout = ReadLayout(file.bytes, scale, currentSettings);
    if (!layout.ok) {
        result.ErrorLine = layout.errorLine;
        result.Reason = std::move(layout.reason);
        return result;
    }
    result.Ok = true;
    result.Table = std::move(layout.table);
    result.Settings = std::move(layout.settings);
    result.LogLine = kOpenSuccessLog;
    return result;
}

LayoutSaveResult SaveLayoutFile(const std::string& path, const KeyTable& table,
                                const KeyboardSettings& settings) {
    LayoutSaveResult result;
    if (path.empty()) {
        result.Reason = "no file name given";
        return result;
    }
    result.LogLine = kSaveFailLog;
    if (auto problem = FindUnstorableText(table, settings)) {
        result.Reason = std::move(*problem);
        return result;
    }
    FileWriteResult written = SaveFileAtomically(path, WriteLayout(table, settings));
    if (!written.ok) {
        result.Reason = std::move(written.reason);
        return result;
    }
    result.Ok = true;
    result.LogLine = kSaveSuccessLog;
    return result;
}

std::string SaveLogText(const LayoutSaveResult& result) {
    if (result.Ok || result.LogLine.empty() || result.Reason.empty())
        return result.LogLine;
    return result.LogLine + result.Reason + "\r\n";
}

}  // namespace marlo
