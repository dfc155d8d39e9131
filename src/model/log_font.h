#pragma once

#include <cstdint>
#include <string>

namespace marlo {

// The legend font description, field for field as the keyboard's layout files store it.
struct LogFont {
    int32_t lfHeight = -32;  // negative: character height in pixels; positive: cell height
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 400;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 3;
    uint8_t lfClipPrecision = 2;
    uint8_t lfQuality = 1;
    uint8_t lfPitchAndFamily = 0x22;    // variable pitch, Swiss family
    std::string lfFaceName = "Tahoma";  // UTF-8, at most kMaxFaceNameUnits UTF-16 code units

    bool operator==(const LogFont&) const = default;
};

// The face name field holds 32 UTF-16 code units including the terminating NUL.
inline constexpr size_t kMaxFaceNameUnits = 31;

// The face name cut to what the record can hold.
std::string ClampFaceName(const std::string& faceName);

}  // namespace marlo
