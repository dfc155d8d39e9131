#pragma once

namespace marlo {

// Every grid row carries one of these numbers as its client data; edits are dispatched on it.
// Key rows lie in 0x100..0x1FF (0x10x legend, 0x11x rectangle, 0x12x key value), settings rows in
// 0x200..0x2FF. Group rows carry 0.
enum DataId : int {
    kIdNone = 0,

    kIdKeyIndex = 0x100,
    kIdKeyLabel = 0x101,
    kIdKeyLabelAlign = 0x102,
    kIdFillColor = 0x103,
    kIdFontColor = 0x104,
    kIdFont = 0x105,
    kIdBorderColor = 0x106,
    kIdBorderThickness = 0x107,
    kIdRoundCornerRadius = 0x108,
    kIdImage = 0x109,
    kIdX = 0x110,
    kIdY = 0x111,
    kIdWidth = 0x112,
    kIdHeight = 0x113,
    kIdKeyCode = 0x120,
    kIdBeepPitch = 0x121,
    kIdBeepDuration = 0x122,

    kIdTouchDelay = 0x200,
    kIdTouchSensitivity = 0x201,
    kIdBackgroundImage = 0x210,
    kIdBackgroundColor = 0x211,
    kIdShowGrid = 0x212,
};

// True for the rows whose edits apply to the selected key (the read-only "Key index" is not one).
constexpr bool IsEditableKeyRow(int dataId) {
    return (dataId >= kIdKeyLabel && dataId <= kIdImage) ||
           (dataId >= kIdX && dataId <= kIdHeight) ||
           (dataId >= kIdKeyCode && dataId <= kIdBeepDuration);
}

}  // namespace marlo
