#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/key_table.h"
#include "model/key_value.h"

namespace marlo {

// A key value that more than one used key sends: the POS software cannot tell those keys apart.
struct KeyClash {
    KeyValue Sent;           // as the keyboard sends it
    std::vector<int> Slots;  // lowest first, at least two
};

// The value the keyboard sends for the key: its own, except that a plain capital letter ("A") is
// typed as Shift with the letter. Nothing for a key without a key code, which sends nothing.
std::optional<KeyValue> SentKeyValue(const KeyInfo& key);
std::optional<KeyValue> SentKeyValue(KeyValue value);

// Every value sent by more than one used key, in the order of each value's lowest slot.
std::vector<KeyClash> FindKeyClashes(const KeyTable& table);

// "Key3 and Key9 both send Ctrl+F1", "Key3, Key9 and Key12 all send F5", naming keys by Index.
std::string KeyClashText(const KeyTable& table, const KeyClash& clash);

}  // namespace marlo
