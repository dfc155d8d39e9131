#pragma once

#include <string>
#include <vector>

#include "device/config_report.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"

namespace marlo {

// What a keyboard stores for a layout: the 16 configuration reports a write sends.
ConfigReports StoredReports(const KeyTable& table, const KeyboardSettings& settings);

// The bytes of the 16 reports that the keyboard keeps and uses: each key entry's rectangle in
// millimetres and in touch units, key value and beep (bytes 0-15), and report 15's marker, touch
// delay and sensitivity. Headers and the zero fields do not count.
bool StoredByteCounts(int reportNumber, size_t offset);

// The names of what differs in the stored bytes: "Key3" (slot 2) for a key, "TouchDelay",
// "TouchSensitivity" and "Configured" (the marker) for the settings, in report order.
std::vector<std::string> DifferingStoredValues(const ConfigReports& a, const ConfigReports& b);

// One line per differing stored value, old -> new, for people: "Key3 X: 10 -> 12",
// "Key3 Keycode: 0x3A -> 0x3B", "TouchDelay: 3 -> 5", "Key4 touch rectangle: 166,86,498,260 ->
// 166,86,497,260" (only when the millimetres agree but the touch units do not).
std::vector<std::string> StoredValueDifferences(const ConfigReports& a, const ConfigReports& b);

}  // namespace marlo
