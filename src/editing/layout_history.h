#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

// Everything an undo step puts back: the keys with their selection, and the keyboard settings.
struct LayoutSnapshot {
    KeyTable Keys;
    KeyboardSettings Settings;
    bool operator==(const LayoutSnapshot&) const = default;
};

// The same keys and settings; which keys are selected does not count.
bool SameLayout(const LayoutSnapshot& a, const LayoutSnapshot& b);

// How many steps can be undone at most; older ones are forgotten.
inline constexpr size_t kUndoStepLimit = 250;

// The undo history of the window's layout: the layout after each step, the step's name, and the
// layout last opened or saved (for the unsaved-work flag). The window records each command that
// changed the layout and restores what Undo and Redo return.
class LayoutHistory {
public:
    explicit LayoutHistory(size_t stepLimit = kUndoStepLimit);

    // Forgets every step; `now` is the layout as it stands, also taken as the saved one.
    void Start(const LayoutSnapshot& now);

    // Records `now` as a step after the current one; what could be redone is dropped. Nothing is
    // recorded when `now` is the same layout as the current one. A step that merges replaces the
    // last step when that has the same name and merges too, so held arrow keys make one step.
    // stepKeys: the keys the step acted on, selected again by Undo and Redo where they hold a key.
    // Returns whether the history changed.
    bool Record(const std::string& name, const LayoutSnapshot& now,
                const KeySelection& stepKeys = {}, bool merges = false);

    bool CanUndo() const { return Current > 0; }
    bool CanRedo() const { return Current + 1 < Steps.size(); }
    // The names of the steps Undo and Redo would take back or make again; empty when none.
    std::string UndoName() const;
    std::string RedoName() const;

    // The layout before the current step (Undo) or after the next (Redo), with those of the step's
    // keys selected that hold a key there; nothing when there is no such step.
    std::optional<LayoutSnapshot> Undo();
    std::optional<LayoutSnapshot> Redo();

    // The layout now in the file: undoing or redoing back to it clears the unsaved flag.
    void MarkSaved(const LayoutSnapshot& saved);
    // The layout differs from the one last opened or saved.
    bool IsUnsaved(const LayoutSnapshot& now) const;

    size_t UndoableSteps() const { return Current; }

    // The window's drawing took another scale: every kept layout gets its keys' pixel
    // rectangles for it, so Undo brings keys back where the screen now draws them and the
    // unsaved flag still compares like with like.
    void Rescale(const Scale& scale);

private:
    struct Step {
        std::string Name;  // empty for the first entry, the layout the history started from
        LayoutSnapshot Layout;
        KeySelection Keys{};
        bool Merges = false;
    };
    LayoutSnapshot Selecting(const LayoutSnapshot& layout, const KeySelection& keys) const;

    size_t StepLimit;
    std::deque<Step> Steps;
    size_t Current = 0;
    LayoutSnapshot Saved;
};

}  // namespace marlo
