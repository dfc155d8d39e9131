/*
 * Replaces the table's selection with every used key from AllKeys and asks for a redraw and a
 * rebuilt key grid.
 */
#include "editing/selection_commands.h"

#include "editing/selection_set.h"

namespace marlo {

CommandResult SelectAllKeysCommand(KeyTable& table) {
    const KeySelection all = AllKeys(table);
    // With no used keys the current selection stays and nothing is redrawn.
    if (all.IsEmpty())
        return {};
    table.Selection = all;
    return {.Redraw = true, .BuildKeyGrid = true, .RefreshKeyGrid = true};
}

}  // namespace marlo
