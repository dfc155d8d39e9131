#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace marlo {

// Modifier bits of a key value.
inline constexpr uint8_t kModCtrl = 0x01;
inline constexpr uint8_t kModShift = 0x02;
inline constexpr uint8_t kModAlt = 0x04;
inline constexpr uint8_t kModWin = 0x08;

struct KeycodeEntry {
    std::string_view Name;
    uint8_t Code;
};

inline constexpr size_t kCatalogueSize = 141;
inline constexpr size_t kComboKeyTableSize = 106;

// The 141 names offered for a plain key, in their fixed order; the first is "shortcut key".
std::span<const KeycodeEntry> KeycodeCatalogue();

// The 106 names offered as the main key of a combination: the catalogue without "shortcut key",
// the capital letters and the eight modifier keys.
std::span<const KeycodeEntry> ComboKeyTable();

// Name of the first catalogue entry with the code, or empty.
std::string CatalogueName(uint8_t code);

// Code of the first catalogue entry named exactly so, or 0.
uint8_t CatalogueCode(std::string_view name);

// "Win+Alt+Shift+Ctrl+" prefixes for the set bits, then the combination key's name (if any).
std::string CombinationText(uint8_t modifiers, uint8_t code);

}  // namespace marlo
