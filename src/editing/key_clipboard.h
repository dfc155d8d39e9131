#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// A key on the clipboard is the JSON element of `marlo`'s layout form for that key, on one line.
std::string KeyClipboardText(const KeyTable& table, int slot);

// The selected keys on the clipboard: one key as KeyClipboardText gives it, several as a JSON array
// of such elements in selection order (the primary key last), on one line; empty without a used
// selected key.
std::string SelectionClipboardText(const KeyTable& table);

enum class PasteOutcome {
    Pasted,     // the keys are in free slots and selected
    KeyIsFull,  // keys, but fewer slots are free than there are keys: show "Key is full!"
    NotAKey,    // anything else: nothing happens
};

struct PasteResult {
    PasteOutcome Outcome = PasteOutcome::NotAKey;
    int Slot = -1;             // the primary key of the pasted ones
    std::vector<int> Slots{};  // every pasted key, in the clipboard's order
};

// Pastes keys from clipboard text as Duplicate places copies (PlaceKeyCopies). The text must be
// exactly one key in the clipboard form, or an array of them, each with a size from 1 x 1 mm up to
// the touch surface's; the keys are first brought onto the surface together, keeping their places
// relative to one another, since the text may come from anywhere. Nothing is pasted unless every
// key finds a free slot.
PasteResult PasteKey(KeyTable& table, std::string_view text, const Scale& scale);

}  // namespace marlo
