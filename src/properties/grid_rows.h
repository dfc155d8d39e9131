#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/colour.h"
#include "model/key_info.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/log_font.h"
#include "model/user_text.h"

namespace marlo {

// What a grid row edits, and so which widget it gets.
enum class RowKind {
    Text,    // free text, or read-only text when typing is not allowed
    Choice,  // text picked from a fixed option list
    Colour,  // palette with a "more color" entry
    File,    // path text with a picture file chooser
    Font,    // font chooser
};

// One row of a property grid as the user sees it.
struct GridRowSpec {
    std::string_view Group;
    std::string_view Caption;
    RowKind Kind;
    bool AllowEdit;               // free typing in the value
    std::string_view ValidChars;  // empty: any character may be typed
    std::string_view Description;
    int DataId;
};

inline constexpr std::string_view kDigitChars = "0123456789";
inline constexpr std::string_view kMoreColorCaption = TrNoop("more color");
// The picture choosers offer these files, under "image files(…)".
inline constexpr std::string_view kImageFilePatterns = "*.png;*.jpg;*.bmp;*.gif;*.jpeg;*.ico";
// The Show grid row's two choices; an edit to the first switches the grid on.
// Translators: the choices of the Show grid row.
inline constexpr const char* kShowGridOn = TrNoop("true");
inline constexpr const char* kShowGridOff = TrNoop("false");
inline constexpr std::string_view kShortcutKeyName = "shortcut key";

// Rows in display order; a group's rows are contiguous.
std::span<const GridRowSpec> SettingsGridRows();
std::span<const GridRowSpec> KeyGridRows();

// The distinct groups of a row list, in order of first appearance.
std::vector<std::string_view> GroupsOf(std::span<const GridRowSpec> rows);

// The row with the data id in either grid, or nullptr.
const GridRowSpec* FindRow(int dataId);

// The fixed options of a choice row, in order (empty for other rows).
std::vector<std::string> RowOptions(int dataId);

// A row's value: Text for text, choice and file rows, Color for colour rows, Font for the font row.
struct RowValue {
    std::string Text;
    Colour Color = 0;
    LogFont Font;

    bool operator==(const RowValue&) const = default;
};

// The value a settings row is built with.
RowValue SettingsRowValue(const KeyboardSettings& settings, int dataId);

// The placeholder a key row is built with; the font row takes the selected key's font, or slot 0's
// when nothing is selected.
RowValue KeyRowBuiltValue(const KeyTable& table, int dataId);

// The value a refresh writes into a key row (every key row but the font row).
RowValue KeyRowRefreshedValue(const KeyInfo& key, int dataId);

// Where the refresh finds a row: group position, position inside the group, and the data id the
// row must carry to be written.
struct RowPosition {
    int Group;
    int Row;
    int DataId;
};

// Rows the refresh writes, in the order it writes them. The font row is not among them.
std::span<const RowPosition> KeyGridRefreshOrder();

}  // namespace marlo
