/*
 * Finds, reads and writes the settings as an INI file through wxFileConfig. The keys are
 * /Window/X, Y, Width and Height, /Files/LayoutFolder, /View/SnapToKeys and /RecentLayouts/File1
 * up to File10. Loading fills a UserSettings and keeps the window's place only when all four
 * values are read and in range. Saving clears the file's contents and writes back only what
 * differs from the defaults, so anything the caller leaves out is gone.
 */
#include "app/user_settings.h"

#include <wx/fileconf.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace marlo {

namespace {

constexpr const char* kFolderName = "marlo-utility";
constexpr const char* kFileName = "settings.ini";

std::string WithoutEndSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // Trailing slashes go, so "/home/u//" gives "/home/u". A lone "/" gives empty, which puts the
    // file at "/marlo-utility/settings.ini".
    return path == "/" ? std::string() : path;
}

// The file, read from or written to the path only: no global file, no environment expansion.
std::unique_ptr<wxFileConfig> OpenConfig(const std::string& path) {
    auto config =
        std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, wxString::FromUTF8(path),
                                       wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config->SetExpandEnvVars(false);
    return config;
}

}  // namespace

std::string UserSettingsPathFor(const char* xdgConfigHome, const char* home) {
    std::string base;
    // With XDG_CONFIG_HOME unset and HOME "/home/u/", the result is
    // "/home/u/.config/marlo-utility/settings.ini". A relative XDG_CONFIG_HOME falls through to
    // HOME.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
        base = WithoutEndSlashes(xdgConfigHome);
    else if (home != nullptr && home[0] == '/')
        base = WithoutEndSlashes(home) + "/.config";
    else
        return {};
    return base + "/" + kFolderName + "/" + kFileName;
}

UserSettings LoadUserSettings(const std::string& path) {
    UserSettings settings;
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return settings;
    const std::unique_ptr<wxFileConfig> config = OpenConfig(path);
    long x = 0, y = 0, width = 0, height = 0;
    // One missing or out-of-range value drops the whole place. Width and height must be 1 to
    // 100000, and x and y -99999 to 99999.
    if (config->Read("/Window/X", &x) && config->Read("/Window/Y", &y) &&
        config->Read("/Window/Width", &width) && config->Read("/Window/Height", &height) &&
        width > 0 && height > 0 && width <= 100000 && height <= 100000 && x > -100000 &&
        x < 100000 && y > -100000 && y < 100000) {
        settings.WindowPlace = WindowBox{static_cast<int32_t>(x), static_cast<int32_t>(y),
                                         static_cast<int32_t>(width), static_cast<int32_t>(height)};
    }
    settings.LayoutFolder = config->Read("/Files/LayoutFolder", wxEmptyString).utf8_string();
    config->Read("/View/SnapToKeys", &settings.SnapToKeys, false);
    // Missing or empty entries are skipped, so gaps close up: File1 and File3 give a list of two.
    for (size_t i = 1; i <= kRecentLayoutLimit; ++i) {
        const std::string file =
            config->Read(wxString::Format("/RecentLayouts/File%zu", i), wxEmptyString)
                .utf8_string();
        if (!file.empty())
            settings.RecentLayouts.push_back(file);
    }
    return settings;
}

bool SaveUserSettings(const std::string& path, const UserSettings& settings) {
    if (path.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error)
        return false;
    const std::unique_ptr<wxFileConfig> config = OpenConfig(path);
    // Without this, keys not written below would remain from the last save. After it, an empty
    // folder or an unticked Snap to Keys leaves no key at all.
    config->DeleteAll();
    if (settings.WindowPlace) {
        config->Write("/Window/X", static_cast<long>(settings.WindowPlace->X));
        config->Write("/Window/Y", static_cast<long>(settings.WindowPlace->Y));
        config->Write("/Window/Width", static_cast<long>(settings.WindowPlace->Width));
        config->Write("/Window/Height", static_cast<long>(settings.WindowPlace->Height));
    }
    if (!settings.LayoutFolder.empty())
        config->Write("/Files/LayoutFolder", wxString::FromUTF8(settings.LayoutFolder));
    if (settings.SnapToKeys)
        config->Write("/View/SnapToKeys", true);
    size_t index = 0;
    for (const std::string& file : settings.RecentLayouts) {
        // Only the first kRecentLayoutLimit entries are written, numbered from File1.
        if (++index > kRecentLayoutLimit)
            break;
        config->Write(wxString::Format("/RecentLayouts/File%zu", index), wxString::FromUTF8(file));
    }
    return config->Flush();
}

}  // namespace marlo
