/*
 * Loads and saves a layout in either the JSON form or the layout-file form, choosing the form from
 * the path alone with IsJsonName, so the same name picks the same form for reading and writing.
 * Both load branches fill LoadedLayout the same way: Ok is set only once the table and settings
 * are moved in, and each failure becomes one error line.
 */
#include "cli/layout_io.h"

#include <algorithm>
#include <cctype>

#include "files/file_io.h"
#include "files/layout_file.h"
#include "files/layout_format.h"
#include "files/layout_json.h"

namespace marlo {

bool IsJsonName(const std::string& path) {
    if (path.size() < 5)
        return false;
    // Takes the last five characters and lower-cases them, so "Keys.JSON" matches and "json" (four
    // characters) does not.
    std::string ext = path.substr(path.size() - 5);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".json";
}

LoadedLayout LoadLayout(const std::string& path, const Scale& scale) {
    LoadedLayout loaded;
    if (IsJsonName(path)) {
        // Reading is capped at kMaxLayoutFileBytes. The read failure's own Reason is used without
        // the path prefix that the other errors add.
        const FileReadResult file = ReadWholeFile(path, kMaxLayoutFileBytes);
        if (!file.Ok) {
            loaded.error = file.Reason;
            return loaded;
        }
        JsonLayoutResult json = LayoutFromJson(file.bytes, scale);
        if (!json.Ok) {
            loaded.error = path + ": " + json.error;
            return loaded;
        }
        loaded.Ok = true;
        loaded.table = std::move(json.table);
        loaded.settings = std::move(json.settings);
        return loaded;
    }
    LayoutOpenResult opened = OpenLayoutFile(path, scale, KeyboardSettings{});
    if (!opened.Ok) {
        loaded.error = path + ":" +
                       (opened.ErrorLine > 0 ? std::to_string(opened.ErrorLine) + ":" : "") + " " +
                       opened.Reason;
        return loaded;
    }
    loaded.Ok = true;
    loaded.table = std::move(opened.Table);
    loaded.settings = std::move(opened.Settings);
    return loaded;
}

std::string StoreLayout(const std::string& path, const KeyTable& table,
                        const KeyboardSettings& settings) {
    if (IsJsonName(path)) {
        const FileWriteResult saved = SaveFileAtomically(path, LayoutToJson(table, settings));
        return saved.Ok ? std::string() : path + ": " + saved.Reason;
    }
    const LayoutSaveResult saved = SaveLayoutFile(path, table, settings);
    return saved.Ok ? std::string() : path + ": " + saved.Reason;
}

}  // namespace marlo
