#pragma once

#include <bitset>
#include <cstddef>
#include <vector>

#include "model/design_units.h"

namespace marlo {

// The keys selected on the canvas, as slot numbers: each slot at most once, in the order the keys
// were selected. The last one is the primary key: the key grid shows it, its handles resize it
// and it is drawn above the other keys. Empty: nothing is selected.
//
// Beside the slots the selection keeps its marks, the slots drawn with handles. Selecting a slot
// marks it; a key can lose its mark while it stays selected, as exporting the legend sheet does,
// until it is selected again.
//
//   KeySelection selection = KeySelection::Only(3);   // Key4 alone, marked
//   selection.Add(7);                                 // Key8 joins and becomes the primary key
//   selection.Primary();                              // 7
class KeySelection {
public:
    KeySelection() = default;

    // The slot alone, marked; nothing for a number outside 0..59 (-1 included).
    static KeySelection Only(int slot);

    bool IsEmpty() const { return slots_.empty(); }
    size_t Count() const { return slots_.size(); }
    // The primary key's slot, or -1 when nothing is selected.
    int Primary() const { return slots_.empty() ? -1 : slots_.back(); }
    bool Contains(int slot) const;
    // In the order the keys were selected; the primary key last.
    const std::vector<int>& Slots() const { return slots_; }

    // The slot joins the selection, marked, as the primary key (moving to the end when it was
    // already selected). Numbers outside 0..59 are ignored.
    void Add(int slot);
    // The slot leaves the selection and loses its mark; the key selected before it becomes the
    // primary key when it was the primary one.
    void Remove(int slot);
    // Nothing selected, nothing marked.
    void Clear();

    bool IsMarked(int slot) const;
    // The slot shows no handles, yet stays selected.
    void Unmark(int slot);

    bool operator==(const KeySelection&) const = default;

private:
    std::vector<int> slots_;
    std::bitset<kSlotCount> marks_;
};

}  // namespace marlo
