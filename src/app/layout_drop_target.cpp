/*
 * Converts the dropped names to UTF-8 paths, lets PickDroppedLayout choose one, and refuses the
 * drop when none qualifies.
 */
#include "app/layout_drop_target.h"

#include <vector>

#include "app/dropped_files.h"

namespace marlo {

bool LayoutDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) {
    std::vector<std::string> paths;
    for (const wxString& name : names)
        paths.push_back(name.utf8_string());
    const std::optional<std::string> layout = PickDroppedLayout(paths);
    if (!layout)
        return false;
    // The lambda holds its own copies of the callback and path, since it runs after this call
    // returns.
    owner_->CallAfter([open = open_, path = *layout] { open(path); });
    return true;
}

}  // namespace marlo
