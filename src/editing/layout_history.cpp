/*
 * Keeps a deque of layouts in which index 0 is the layout the history started from and Current
 * points at the step Undo takes back. Record drops redo steps and the oldest steps. Undo and Redo
 * move Current and return a copy with the step's keys selected. Saved is kept apart and compared
 * for the unsaved flag.
 */
#include "editing/layout_history.h"

#include <utility>

#include "editing/selection.h"
#include "model/geometry.h"

namespace marlo {

bool SameLayout(const LayoutSnapshot& a, const LayoutSnapshot& b) {
    return a.Settings == b.Settings && a.Keys.Keys == b.Keys.Keys;
}

// A limit of 0 is raised to 1, so at least one step can be undone.
LayoutHistory::LayoutHistory(size_t stepLimit) : StepLimit(stepLimit == 0 ? 1 : stepLimit) {
    Start(LayoutSnapshot{});
}

void LayoutHistory::Start(const LayoutSnapshot& now) {
    Steps.clear();
    Steps.push_back(Step{{}, now});
    Current = 0;
    Saved = now;
}

bool LayoutHistory::Record(const std::string& name, const LayoutSnapshot& now,
                           const KeySelection& stepKeys, bool merges) {
    if (SameLayout(now, Steps[Current].Layout))
        return false;
    Steps.erase(Steps.begin() + static_cast<std::ptrdiff_t>(Current) + 1, Steps.end());
    Step& last = Steps[Current];
    // Only steps on the same keys merge: "Move 3 keys" may name other keys each time.
    if (merges && Current > 0 && last.Merges && last.Name == name &&
        last.Keys.Slots() == stepKeys.Slots()) {
        last.Layout = now;
        // Steps that cancel out (left, then right) leave nothing to undo.
        if (SameLayout(now, Steps[Current - 1].Layout)) {
            Steps.pop_back();
            --Current;
        }
        return true;
    }
    Steps.push_back(Step{name, now, stepKeys, merges});
    ++Current;
    // Steps holds the limit plus the starting entry. When a push makes Current exceed the limit,
    // the oldest entry goes and the next becomes the base, whose name is never shown. With limit
    // 250, the 251st step drops index 0 and Current returns to 250.
    if (Current > StepLimit) {
        Steps.pop_front();
        --Current;
    }
    return true;
}

std::string LayoutHistory::UndoName() const {
    return CanUndo() ? Steps[Current].Name : std::string();
}

std::string LayoutHistory::RedoName() const {
    return CanRedo() ? Steps[Current + 1].Name : std::string();
}

LayoutSnapshot LayoutHistory::Selecting(const LayoutSnapshot& layout,
                                        const KeySelection& keys) const {
    LayoutSnapshot selected = layout;
    selected.Keys.Selection = KeysInUse(keys, layout.Keys);
    return selected;
}

std::optional<LayoutSnapshot> LayoutHistory::Undo() {
    if (!CanUndo())
        return std::nullopt;
    // Undo selects the keys of the step being taken back, applied to the layout before it.
    const KeySelection keys = Steps[Current].Keys;
    --Current;
    return Selecting(Steps[Current].Layout, keys);
}

std::optional<LayoutSnapshot> LayoutHistory::Redo() {
    if (!CanRedo())
        return std::nullopt;
    ++Current;
    return Selecting(Steps[Current].Layout, Steps[Current].Keys);
}

void LayoutHistory::MarkSaved(const LayoutSnapshot& saved) {
    Saved = saved;
}

bool LayoutHistory::IsUnsaved(const LayoutSnapshot& now) const {
    return !SameLayout(now, Saved);
}

void LayoutHistory::Rescale(const Scale& scale) {
    for (Step& step : Steps)
        RescaleKeys(step.Layout.Keys, scale);
    RescaleKeys(Saved.Keys, scale);
}

}  // namespace marlo
