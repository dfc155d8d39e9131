/*
 * Keeps the ordered selected slots alongside a set of marks. Add, Remove and Clear update both
 * together, while Unmark touches only the marks.
 */
#include "model/key_selection.h"

#include <algorithm>

namespace marlo {
namespace {

// Guards every bitset access, whose index must lie below kSlotCount.
bool IsSlot(int slot) {
    return slot >= 0 && slot < kSlotCount;
}

}  // namespace

KeySelection KeySelection::Only(int slot) {
    KeySelection selection;
    selection.Add(slot);
    return selection;
}

bool KeySelection::Contains(int slot) const {
    return std::find(slots_.begin(), slots_.end(), slot) != slots_.end();
}

void KeySelection::Add(int slot) {
    if (!IsSlot(slot))
        return;
    // Erasing first keeps each slot once and moves a reselected slot to the end as the primary
    // one.
    std::erase(slots_, slot);
    slots_.push_back(slot);
    marks_.set(static_cast<size_t>(slot));
}

void KeySelection::Remove(int slot) {
    if (!IsSlot(slot))
        return;
    std::erase(slots_, slot);
    marks_.reset(static_cast<size_t>(slot));
}

void KeySelection::Clear() {
    slots_.clear();
    marks_.reset();
}

bool KeySelection::IsMarked(int slot) const {
    return IsSlot(slot) && marks_.test(static_cast<size_t>(slot));
}

void KeySelection::Unmark(int slot) {
    if (IsSlot(slot))
        marks_.reset(static_cast<size_t>(slot));
}

}  // namespace marlo
