#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// A key on the clipboard is the JSON element of `marlo`'s layout form for that key, on one line.
std::string KeyClipboardText(const KeyTable& table, int slot);

enum class PasteOutcome {
    Pasted,     // the key is in the slot and selected
    KeyIsFull,  // a key, but every slot is used: show "Key is full!"
    NotAKey,    // anything else: nothing happens
};

struct PasteResult {
    PasteOutcome Outcome = PasteOutcome::NotAKey;
    int Slot = -1;
};

// Pastes a key from clipboard text as Duplicate places a copy (PlaceKeyCopy). The text must be
// exactly one key in the clipboard form, with a size from 1 x 1 mm up to the touch surface's; its
// position is first brought onto the surface, since the text may come from anywhere.
PasteResult PasteKey(KeyTable& table, std::string_view text, const Scale& scale);

}  // namespace marlo
