#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo::test {

const Scale& TestScale();

// A freshly reset table.
KeyTable ResetTable();

// The layout stored in tests/data/files/edited_layout.ckf: slot 0 holds "Café" at (1, 2, 12, 8)
// with key "a"; slot 2 has every field changed, an empty label and a picture.
KeyTable EditedTable();
KeyboardSettings EditedSettings();

// Every stored field of every slot differs from its reset value and from the other slots.
KeyTable EveryFieldTable();

std::string ReadDataFile(const std::string& name);

// Lines without their ends, and lines joined with the given end after each.
std::vector<std::string> SplitLines(std::string_view bytes);
std::string JoinLines(const std::vector<std::string>& lines, std::string_view end = "\r\n");

}  // namespace marlo::test
