#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/colour.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/log_font.h"
#include "model/scale.h"
#include "properties/grid_rows.h"
#include "properties/key_combination.h"

namespace marlo {

// One committed change of one grid row: its data id and its new value. Text holds the row's text
// for every row; Color and Font matter only for colour rows and the font row.
struct PropertyEdit {
    int DataId = 0;
    std::string Text;
    Colour Color = 0;
    LogFont Font;
};

// A value a row must show now.
struct RowUpdate {
    int DataId = 0;
    RowValue Value;

    bool operator==(const RowUpdate&) const = default;
};

// What an edit did.
struct PropertyEditResult {
    // False for a key row while no key is selected: nothing was stored.
    bool Applied = false;
    // The text the rules give the changed row from now on: a number held within its range or
    // written plainly, or the key value kept when the key combination was cancelled. Nothing: the
    // row keeps what was committed.
    std::optional<std::string> CorrectedText{};
    // The other rows of the edited grid whose value the edit changed as well (a picture empties
    // the label), in the grid's refresh order, with their new values.
    std::vector<RowUpdate> OtherRows{};
    // Why the typed value was not taken (a key value no key has); the key kept its value and
    // CorrectedText shows it again.
    std::optional<std::string> Refusal{};
};

// Asks the user for a key combination: the composed combination on OK, nothing on Cancel.
using CombinationPrompt = std::function<std::optional<KeyCombination>()>;

// The state a grid edit may change.
struct PropertyEditTarget {
    KeyTable& Keys;
    KeyboardSettings& Settings;
    const Scale& DrawingScale;
};

// Stores the edited value into the settings or the selected key, keeping numbers in range.
// Edits of key rows while no key is selected change nothing; every other edit counts as applied,
// also one of an unknown row.
PropertyEditResult ApplyPropertyEdit(PropertyEditTarget target, const PropertyEdit& edit,
                                     const CombinationPrompt& askCombination);

// The same rules for a key row, applied to the given key whether or not it is selected (the key
// table edits any key).
PropertyEditResult ApplyKeyPropertyEdit(KeyInfo& key, const Scale& scale, const PropertyEdit& edit,
                                        const CombinationPrompt& askCombination);

}  // namespace marlo
