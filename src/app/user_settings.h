#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/window_fit.h"

namespace marlo {

// What the window keeps between runs, in $XDG_CONFIG_HOME/marlo-utility/settings.ini
// (~/.config/marlo-utility/ by default), written through wxFileConfig.
struct UserSettings {
    std::optional<WindowBox> WindowPlace;    // the frame's place and size at the last close
    std::string LayoutFolder;                // where the file dialogs start
    std::vector<std::string> RecentLayouts;  // newest first
    bool SnapToKeys = false;                 // View > Snap to Keys
    bool operator==(const UserSettings&) const = default;
};

inline constexpr size_t kRecentLayoutLimit = 10;

// The settings file from the variables' values (null when unset); XDG_CONFIG_HOME counts only
// when it is an absolute path. Empty when neither gives a folder.
std::string UserSettingsPathFor(const char* xdgConfigHome, const char* home);
// This system's settings file: the rule above on Linux, %APPDATA%\marlo-utility\settings.ini on
// Windows.
std::string UserSettingsPath();

// A missing or unreadable file gives the defaults; values out of range are left out.
UserSettings LoadUserSettings(const std::string& path);
// Creates the folder when needed; false when the file could not be written.
bool SaveUserSettings(const std::string& path, const UserSettings& settings);

}  // namespace marlo
