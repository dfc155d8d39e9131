#include "files/layout_file.h"

#include "files/file_io.h"
#include "files/layout_format.h"
#include "files/layout_reader.h"
#include "files/layout_writer.h"

namespace marlo {

LayoutOpenResult OpenLayoutFile(const std::string& path, const Scale& scale,
                                const KeyboardSettings& currentSettings) {
    LayoutOpenResult result;
    result.logLine = kOpenFailLog;
    if (path.empty()) {
        result.reason = "no file name given";
        return result;
    }
    FileReadResult file = ReadWholeFile(path, kMaxLayoutFileBytes);
    if (!file.ok) {
        result.reason = std::move(file.reason);
        return result;
    }
    LayoutReadResult layout = ReadLayout(file.bytes, scale, currentSettings);
    if (!layout.ok) {
        result.errorLine = layout.errorLine;
        result.reason = std::move(layout.reason);
        return result;
    }
    result.ok = true;
    result.table = std::move(layout.table);
    result.settings = std::move(layout.settings);
    result.logLine = kOpenSuccessLog;
    return result;
}

LayoutSaveResult SaveLayoutFile(const std::string& path, const KeyTable& table,
                                const KeyboardSettings& settings) {
    LayoutSaveResult result;
    if (path.empty()) {
        result.reason = "no file name given";
        return result;
    }
    result.logLine = kSaveFailLog;
    if (auto problem = FindUnstorableText(table, settings)) {
        result.reason = std::move(*problem);
        return result;
    }
    FileWriteResult written = SaveFileAtomically(path, WriteLayout(table, settings));
    if (!written.ok) {
        result.reason = std::move(written.reason);
        return result;
    }
    result.ok = true;
    result.logLine = kSaveSuccessLog;
    return result;
}

std::string SaveLogText(const LayoutSaveResult& result) {
    if (result.ok || result.logLine.empty() || result.reason.empty())
        return result.logLine;
    return result.logLine + result.reason + "\r\n";
}

}  // namespace marlo
