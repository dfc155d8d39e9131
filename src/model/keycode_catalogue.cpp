/*
 * Holds the fixed list of key names and codes, and derives from it at compile time the shorter
 * list usable as a combination's main key. Code-to-name and name-to-code lookups search the full
 * list. CombinationText writes the modifier prefixes and takes the key name from the combination
 * list.
 */
#include "model/keycode_catalogue.h"

#include <array>

namespace marlo {
namespace {

// Positions in this list matter: IsLeftOutOfCombinations leaves entries out by index (0; 27 to 52
// for "A" to "Z"; 106 to 113 for "Ctrl_L" to "Win_R"), so inserting or moving an entry shifts what
// those ranges cover. Fewer initialisers than kCatalogueSize would be filled, without error, by
// empty entries of code 0.
constexpr std::array<KeycodeEntry, kCatalogueSize> kCatalogue = {{
    {"shortcut key", 0x00},
    {"a", 0x04},
    {"b", 0x05},
    {"c", 0x06},
    {"d", 0x07},
    {"e", 0x08},
    {"f", 0x09},
    {"g", 0x0A},
    {"h", 0x0B},
    {"i", 0x0C},
    {"j", 0x0D},
    {"k", 0x0E},
    {"l", 0x0F},
    {"m", 0x10},
    {"n", 0x11},
    {"o", 0x12},
    {"p", 0x13},
    {"q", 0x14},
    {"r", 0x15},
    {"s", 0x16},
    {"t", 0x17},
    {"u", 0x18},
    {"v", 0x19},
    {"w", 0x1A},
    {"x", 0x1B},
    {"y", 0x1C},
    {"z", 0x1D},
    {"A", 0x94},
    {"B", 0x95},
    {"C", 0x96},
    {"D", 0x97},
    {"E", 0x98},
    {"F", 0x99},
    {"G", 0x9A},
    {"H", 0x9B},
    {"I", 0x9C},
    {"J", 0x9D},
    {"K", 0x9E},
    {"L", 0x9F},
    {"M", 0xA0},
    {"N", 0xA1},
    {"O", 0xA2},
    {"P", 0xA3},
    {"Q", 0xA4},
    {"R", 0xA5},
    {"S", 0xA6},
    {"T", 0xA7},
    {"U", 0xA8},
    {"V", 0xA9},
    {"W", 0xAA},
    {"X", 0xAB},
    {"Y", 0xAC},
    {"Z", 0xAD},
    {"1!", 0x1E},
    {"2@", 0x1F},
    {"3#", 0x20},
    {"4$", 0x21},
    {"5%", 0x22},
    {"6^", 0x23},
    {"7&", 0x24},
    {"8*", 0x25},
    {"9(", 0x26},
    {"0)", 0x27},
    {"Enter", 0x28},
    {"Esc", 0x29},
    {"Backspace", 0x2A},
    {"Tab", 0x2B},
    {"Space", 0x2C},
    {"-_", 0x2D},
    {"+=", 0x2E},
    {"[{", 0x2F},
    {"]}", 0x30},
    {"\\|", 0x31},
    {";:", 0x33},
    {"'\"", 0x34},
    {"`~", 0x35},
    {",<", 0x36},
    {".>", 0x37},
    {"/?", 0x38},
    {"F1", 0x3A},
    {"F2", 0x3B},
    {"F3", 0x3C},
    {"F4", 0x3D},
    {"F5", 0x3E},
    {"F6", 0x3F},
    {"F7", 0x40},
    {"F8", 0x41},
    {"F9", 0x42},
    {"F10", 0x43},
    {"F11", 0x44},
    {"F12", 0x45},
    {"Caps", 0x39},
    {"Num", 0x53},
    {"Scroll", 0x47},
    {"Print", 0x46},
    {"Pause", 0x48},
    {"Ins", 0x49},
    {"Home", 0x4A},
    {"PageUp", 0x4B},
    {"Del", 0x4C},
    {"End", 0x4D},
    {"PageDown", 0x4E},
    {"Right", 0x4F},
    {"Left", 0x50},
    {"Down", 0x51},
    {"Up", 0x52},
    {"Ctrl_L", 0xE0},
    {"Shift_L", 0xE1},
    {"Alt_L", 0xE2},
    {"Win_L", 0xE3},
    {"Ctrl_R", 0xE4},
    {"Shift_R", 0xE5},
    {"Alt_R", 0xE6},
    {"Win_R", 0xE7},
    {"(/)", 0x54},
    {"(*)", 0x55},
    {"(-)", 0x56},
    {"(+)", 0x57},
    {"(Enter)", 0x58},
    {"(1)", 0x59},
    {"(2)", 0x5A},
    {"(3)", 0x5B},
    {"(4)", 0x5C},
    {"(5)", 0x5D},
    {"(6)", 0x5E},
    {"(7)", 0x5F},
    {"(8)", 0x60},
    {"(9)", 0x61},
    {"(0)", 0x62},
    {"(Del)", 0x63},
    {"App", 0x65},
    {"K14", 0x89},
    {"K42", 0x32},
    {"K45", 0x64},
    {"K56", 0x87},
    {"K107", 0x85},
    {"N-CHG(K131)", 0x8B},
    {"CHG(K132)", 0x8A},
    {"ROMA(K133)", 0x88},
    {"KL(K150)", 0x91},
    {"KR(K151)", 0x90},
}};

// Positions of the catalogue that a combination cannot use as its main key.
constexpr bool IsLeftOutOfCombinations(size_t position) {
    return position == 0 || (position >= 27 && position <= 52) ||
           (position >= 106 && position <= 113);
}

// Copies the kept entries in catalogue order. Writing past kComboKeyTableSize fails constant
// evaluation, and a shortfall would leave empty trailing entries, which the static_assert below
// rules out.
constexpr std::array<KeycodeEntry, kComboKeyTableSize> BuildComboKeyTable() {
    std::array<KeycodeEntry, kComboKeyTableSize> table{};
    size_t n = 0;
    for (size_t i = 0; i < kCatalogue.size(); ++i) {
        if (!IsLeftOutOfCombinations(i))
            table[n++] = kCatalogue[i];
    }
    return table;
}

constexpr std::array<KeycodeEntry, kComboKeyTableSize> kComboKeys = BuildComboKeyTable();

constexpr size_t CountCombinationKeys() {
    size_t n = 0;
    for (size_t i = 0; i < kCatalogue.size(); ++i)
        n += IsLeftOutOfCombinations(i) ? 0 : 1;
    return n;
}
// Checks only the count: a shifted range that still leaves 106 entries passes.
static_assert(CountCombinationKeys() == kComboKeyTableSize);

}  // namespace

std::span<const KeycodeEntry> KeycodeCatalogue() {
    return kCatalogue;
}

std::span<const KeycodeEntry> ComboKeyTable() {
    return kComboKeys;
}

std::string CatalogueName(uint8_t code) {
    // The first entry with the code wins. Code 0 finds "shortcut key", and an unknown code gives
    // an empty name.
    for (const KeycodeEntry& e : kCatalogue) {
        if (e.Code == code)
            return std::string(e.Name);
    }
    return {};
}

uint8_t CatalogueCode(std::string_view name) {
    for (const KeycodeEntry& e : kCatalogue) {
        // Matching is case-sensitive, and a miss returns 0, the same code as "shortcut key".
        if (e.Name == name)
            return e.Code;
    }
    return 0;
}

std::string CombinationText(uint8_t modifiers, uint8_t code) {
    std::string text;
    // Prefixes always appear in the order Win, Alt, Shift, Ctrl: bits 0x03 with 0x3A give
    // "Shift+Ctrl+F1".
    if (modifiers & kModWin)
        text += "Win+";
    if (modifiers & kModAlt)
        text += "Alt+";
    if (modifiers & kModShift)
        text += "Shift+";
    if (modifiers & kModCtrl)
        text += "Ctrl+";
    // Only the combination list is searched, so a capital-letter or modifier-key code adds no name
    // and the text ends in "+".
    for (const KeycodeEntry& e : kComboKeys) {
        if (e.Code == code) {
            text += e.Name;
            break;
        }
    }
    return text;
}

}  // namespace marlo
