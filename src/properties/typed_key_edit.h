#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "properties/property_edit.h"

namespace marlo {

// A key's value typed as text into a table cell (the key table, a pasted block, an imported
// table), judged as the key grid's own row would judge it: digits only where the row takes only
// digits, one of the options of a choice row, a key value the key code list or a combination
// names, a colour written "#RRGGBB" or as its number.
struct TypedKeyEdit {
    // The edit to apply through ApplyKeyPropertyEdit; nothing for an empty cell of a number,
    // colour or choice row (it keeps the key's value) or a refused text.
    std::optional<PropertyEdit> Edit;
    std::optional<std::string> Refusal;  // why the text was refused, one line
};

TypedKeyEdit KeyEditFromText(int dataId, std::string_view text);

}  // namespace marlo
