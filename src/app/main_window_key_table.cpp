// The keys as a table: the key table window, Import Table and Export Table, Assign Key Values,
// and the keys whose key values clash marked on the canvas.
#include <wx/filedlg.h>
#include <wx/panel.h>

#include "app/assign_key_values_dialog.h"
#include "app/key_table_window.h"
#include "app/main_window.h"
#include "editing/key_table_commands.h"
#include "editing/key_value_pattern.h"
#include "model/key_value.h"
#include "properties/wx_user_text.h"
#include "render/key_highlight.h"

namespace marlo {

constexpr const char* kTableWildcard =
    TrNoop("Tables (*.csv;*.tsv)|*.csv;*.tsv|(*.csv)|*.csv|(*.tsv)|*.tsv");

KeyTableWindow* CMarlo_UtilityDlg::KeyTableView() const {
    return KeyTableFrame.get();
}

void CMarlo_UtilityDlg::ShowKeyTable(bool show) {
    if (!show) {
        if (KeyTableFrame)
            KeyTableFrame->Hide();
        return;
    }
    if (!KeyTableFrame) {
        KeyTableHost host{
            .Keys = [this]() -> const KeyTable& { return Keys; },
            .Run =
                [this](const std::function<CommandResult(KeyTable&, const Scale&)>& command) {
                    RunCommand([&] { return command(Keys, ViewScale); });
                },
        };
        auto* frame = new KeyTableWindow(this, std::move(host));
        // Closing it hides it, so it opens again as it was; the designer's end destroys it.
        frame->Bind(wxEVT_CLOSE_WINDOW, [this, frame](wxCloseEvent& event) {
            if (!event.CanVeto()) {
                event.Skip();
                return;
            }
            event.Veto();
            frame->Hide();
            RefreshActions();
        });
        KeyTableFrame = frame;
    }
    KeyTableFrame->ShowLayout();
    KeyTableFrame->Show();
    KeyTableFrame->Raise();
}

bool CMarlo_UtilityDlg::KeyTableShown() const {
    return KeyTableFrame && KeyTableFrame->IsShown();
}

void CMarlo_UtilityDlg::ShowLayoutInKeyTable() {
    if (KeyTableShown())
        KeyTableFrame->ShowLayout();
}

void CMarlo_UtilityDlg::ShowKeyValueClashes(bool show) {
    if (show == ShowClashes)
        return;
    ShowClashes = show;
    RefreshActions();  // the menu item's tick
    FollowKeyValueClashes();
}

// A key's mark can come or go without a pixel of that key changing (another key took or left
// its value), so a change of the marked keys paints the canvas again whole.
void CMarlo_UtilityDlg::FollowKeyValueClashes() {
    std::vector<int> clashes = ShowClashes ? ClashingSlots(Keys) : std::vector<int>{};
    if (clashes == ClashSlots)
        return;
    ClashSlots = std::move(clashes);
    Panel->RefreshRect(ScaledRect(ViewScale.CanvasRect), false);
}

void CMarlo_UtilityDlg::PaintClashMarks(cairo_t* cr) {
    if (ClashSlots.empty())
        return;
    cairo_save(cr);
    cairo_translate(cr, ViewScale.CanvasRect.left, ViewScale.CanvasRect.top);
    DrawKeyClashMarks(cr, Keys, ClashSlots, ViewScale);
    cairo_restore(cr);
}

CommandResult CMarlo_UtilityDlg::ImportTableFromDialog() {
    const std::string path = AskForPath(this, kTableWildcard, "", wxFD_OPEN, LayoutFolder);
    return ImportKeyTableFileCommand(Keys, ViewScale, path);
}

CommandResult CMarlo_UtilityDlg::ExportTableFromDialog() {
    const std::string path =
        AskForPath(this, kTableWildcard, ".csv", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, LayoutFolder);
    return ExportKeyTableCommand(Keys, path);
}

CommandResult CMarlo_UtilityDlg::AssignKeyValuesFromDialog() {
    std::vector<int> selected;
    for (const int slot : Keys.Selection.Slots()) {
        if (!IsFreeSlot(Keys, slot))
            selected.push_back(slot);
    }
    AssignKeyValuesDialog dialog(this, selected.size());
    if (dialog.ShowModal() != wxID_OK)
        return {};
    const AssignKeyValuesRequest request = dialog.Request();
    const KeyValueParse start = ParseKeyValueText(request.Start);
    if (!start.Value || *start.Value == KeyValue{})
        return {
            .LogLines = {TrLine("Assign Key Values: %1; nothing was changed",
                                start.Value ? Tr("give a value to start with") : start.Reason)}};
    std::vector<int> slots = std::move(selected);
    if (request.AllKeys) {
        slots.clear();
        for (int slot = 0; slot < kSlotCount; ++slot)
            slots.push_back(slot);
    }
    const KeyValuePattern pattern{
        .Start = *start.Value,
        .Wrap = request.ThenWithModifiers ? PatternWrap::ShiftCtrlCtrlShift : PatternWrap::Stop};
    return AssignKeyValuesCommand(Keys, slots, pattern);
}

}  // namespace marlo
