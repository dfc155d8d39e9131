#include "editing/mouse_commands.h"

#include "editing/key_commands.h"

namespace marlo {

MouseGesture CurrentGesture(const MouseEditingState& state) {
    if (state.AddKeyMode && state.AddKeySizing)
        return MouseGesture::Place;
    if (state.MovingKey)
        return MouseGesture::Move;
    if (state.ResizingKey)
        return MouseGesture::Resize;
    return MouseGesture::None;
}

CommandResult MouseCommandResult(const MouseEditingResult& step, MouseGesture before,
                                 MouseGesture after, const KeyTable& table) {
    CommandResult result{.Redraw = step.Redraw,
                         .BuildKeyGrid = step.BuildKeyGrid,
                         .RefreshKeyGrid = step.RefreshKeyGrid,
                         .ShowSettingsGrid = step.ShowSettingsGrid,
                         .Cursor = step.Cursor};
    if (before != MouseGesture::None && after != before) {
        const char* verb = before == MouseGesture::Place  ? "Add "
                           : before == MouseGesture::Move ? "Move "
                                                          : "Resize ";
        result.LayoutChanged = true;
        result.StepKey = table.SelectedKey;
        result.StepName = verb + StepKeyName(table, table.SelectedKey);
    }
    return result;
}

}  // namespace marlo
