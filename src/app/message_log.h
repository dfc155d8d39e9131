#pragma once

#include <string>

class wxTextCtrl;
class wxWindow;

namespace marlo {

// The message log: a read-only multi-line text whose messages go in at the caret, replacing any
// selection, up to kLogCharacterLimit characters.
class MessageLog {
public:
    explicit MessageLog(wxTextCtrl* control) : Control(control) {}

    void Append(const std::string& utf8Text);
    std::string Text() const;
    wxTextCtrl* Window() const { return Control; }

private:
    wxTextCtrl* Control;
};

}  // namespace marlo
