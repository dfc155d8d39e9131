#pragma once

#include <wx/dnd.h>
#include <wx/event.h>

#include <functional>
#include <string>

namespace marlo {

// Accepts ".ckf" files dropped on a window and hands the first one to the callback after the drop
// has finished, so the open (which may show its own message) does not run inside the drag.
class LayoutDropTarget : public wxFileDropTarget {
public:
    explicit LayoutDropTarget(wxEvtHandler* owner, std::function<void(const std::string&)> open)
        : owner_(owner), open_(std::move(open)) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& names) override;

private:
    wxEvtHandler* owner_;
    std::function<void(const std::string&)> open_;
};

}  // namespace marlo
