#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/colour.h"
#include "model/log_font.h"
#include "model/rect.h"

namespace marlo {

inline constexpr Colour kDefaultFillColor = 0xD3D3D3;  // light grey
inline constexpr int32_t kDefaultBeepPitch = 5;
inline constexpr int32_t kDefaultBeepDuration = 3;
inline constexpr const char* kDefaultLabelAlign = "MiddleCenter";

// Handle numbers around a key rectangle.
enum HandleIndex : int {
    kHandleTopLeft = 0,
    kHandleTopMiddle = 1,
    kHandleTopRight = 2,
    kHandleMiddleLeft = 3,
    kHandleMiddleRight = 4,
    kHandleBottomLeft = 5,
    kHandleBottomMiddle = 6,
    kHandleBottomRight = 7,
};
inline constexpr int kHandleCount = 8;

// One key: its legend, key value, millimetre rectangle with the pixel rectangles derived from it,
// and its beep. The millimetre and derived fields change only through SetKeyRect.
struct KeyInfo {
    int32_t Index = 0;
    std::string Label;
    std::string LabelAlign;
    std::string KeycodeName;
    uint8_t Modify = 0;
    uint8_t Keycode = 0;
    Colour FillColor = 0;
    Colour FontColor = 0;
    Colour BorderColor = 0;
    int32_t BorderThickness = 0;
    int32_t RoundCornerRadius = 0;
    std::string Image;
    LogFont Font;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    Rect AreaRect;
    Rect DialogRect;
    std::array<Rect, kHandleCount> AreaHandles{};
    std::array<Rect, kHandleCount> DialogHandles{};
    int32_t BeepPitch = kDefaultBeepPitch;
    int32_t BeepDuration = kDefaultBeepDuration;

    void SetLabel(const std::string& text) { Label = text; }
    void SetLabelAlign(const std::string& text) { LabelAlign = text; }
    void SetImage(const std::string& text) { Image = text; }
    void SetKeycodeName(const std::string& text) { KeycodeName = text; }

    // Copies every field; the face name is cut to what the record holds.
    void SetFont(const LogFont& font);
    void SetDefaultFont() { Font = LogFont{}; }

    // Legend values a new or cleared key starts with.
    void ApplyLegendDefaults();

    bool operator==(const KeyInfo&) const = default;
};

// "Key%d" of the given number.
std::string DefaultKeyLabel(int32_t index);

}  // namespace marlo
