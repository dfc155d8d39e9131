#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/colour.h"

namespace marlo {

// Keyboard-wide values. The defaults are the values the main window starts with.
struct KeyboardSettings {
    int32_t TouchDelay = 3;
    int32_t TouchSensitivity = 5;
    std::string BackgroundImage;
    Colour BackgroundColor = 0xFFFFFF;
    int32_t ShowGrid = 1;

    bool operator==(const KeyboardSettings&) const = default;
};

// The settings' names in the order layout files store them.
inline constexpr std::array<const char*, 5> SettingNames = {
    "TouchDelay", "TouchSensitivity", "BackgroundImage", "BackgroundColor", "ShowGrid"};

}  // namespace marlo
