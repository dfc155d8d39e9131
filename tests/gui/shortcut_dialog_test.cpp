#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "combo_position.h"
#include "properties/shortcut_dialog.h"
#include "properties_gui_support.h"

namespace marlo {

// Drives a ShortcutDialog while it is "shown" modally.
class DriveShortcutDialog : public wxExpectModalBase<ShortcutDialog, DriveShortcutDialog> {
public:
    using Steps = std::function<int(ShortcutDialog&)>;
    explicit DriveShortcutDialog(Steps steps) : steps_(std::move(steps)) {}

protected:
    int OnInvoked(ShortcutDialog* dialog) const override { return steps_(*dialog); }

private:
    Steps steps_;
};

namespace {

using test::ComboPosition;

// The combination as the dialog shows it.
std::string Label(const ShortcutDialog& dialog) {
    return dialog.CombinationLabelText()->GetLabelText().utf8_string();
}

// Collects what the toolkit logs while it lives (debug messages included).
class LogRecorder : public wxLog {
public:
    LogRecorder() : previous_(wxLog::SetActiveTarget(this)) { wxLog::SetLogLevel(wxLOG_Max); }
    ~LogRecorder() override { wxLog::SetActiveTarget(previous_); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    const std::string& Text() const { return text_; }

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override {
        text_ += message.utf8_string() + "\n";
    }

private:
    wxLog* previous_;
    std::string text_;
};

class ShortcutDialogTest : public ::testing::Test {
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "owner"); }
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
};

TEST_F(ShortcutDialogTest, OpensWithCtrlAndAWhateverWasComposedBefore) {
    KeyCombination combo{0x0F, 0x45};
    bool ok = true;
    MARLO_EXPECT_DIALOGS(ok = RunKeyCombinationDialog(frame, combo),
                         DriveShortcutDialog([](ShortcutDialog& dialog) {
                             EXPECT_EQ(dialog.GetTitle(), "Key Combination");
                             EXPECT_TRUE(dialog.ModifierCheckBox(kModCtrl)->GetValue());
                             for (uint8_t bit : {kModShift, kModAlt, kModWin})
                                 EXPECT_FALSE(dialog.ModifierCheckBox(bit)->GetValue());
                             EXPECT_EQ(dialog.ModifierCheckBox(kModWin)->GetLabel(), "Win");
                             wxComboBox* list = dialog.KeyList();
                             EXPECT_EQ(list->GetCount(), 106u);
                             EXPECT_EQ(list->GetString(0), "a");
                             EXPECT_EQ(list->GetString(105), "KR(K151)");
                             EXPECT_EQ(list->GetValue(), "a");
                             EXPECT_EQ(Label(dialog), "Ctrl+a");
                             return wxID_CANCEL;
                         }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(combo, KeyCombination{});
}

TEST_F(ShortcutDialogTest, UntickingTheLastModifierIsRefusedWithAMessage) {
    KeyCombination combo;
    MARLO_EXPECT_DIALOGS(
        RunKeyCombinationDialog(frame, combo), DriveShortcutDialog([](ShortcutDialog& dialog) {
            ClickCheckBox(dialog.ModifierCheckBox(kModCtrl));
            EXPECT_TRUE(dialog.ModifierCheckBox(kModCtrl)->GetValue());
            EXPECT_EQ(Label(dialog), "Ctrl+a");

            ClickCheckBox(dialog.ModifierCheckBox(kModWin));
            ClickCheckBox(dialog.ModifierCheckBox(kModCtrl));
            EXPECT_EQ(Label(dialog), "Win+a");
            ClickCheckBox(dialog.ModifierCheckBox(kModWin));
            EXPECT_TRUE(dialog.ModifierCheckBox(kModWin)->GetValue());
            EXPECT_EQ(Label(dialog), "Win+a");
            return wxID_OK;
        }),
        wxExpectModal<wxMessageDialog>(wxOK).Describe("refusal after unticking Ctrl"),
        wxExpectModal<wxMessageDialog>(wxOK).Describe("refusal after unticking Win"));
    EXPECT_EQ(combo.ComboModifiers, kModWin);
}

TEST_F(ShortcutDialogTest, RefusalMessageTextAndCaption) {
    KeyCombination combo;
    struct ReadMessage : wxExpectModalBase<wxMessageDialog, ReadMessage> {
        int OnInvoked(wxMessageDialog* message) const override {
            EXPECT_EQ(message->GetMessage(), "Choose at least one modify key!");
            EXPECT_EQ(message->GetTitle(), "Marlo_Utility");
            return wxID_OK;
        }
    };
    MARLO_EXPECT_DIALOGS(RunKeyCombinationDialog(frame, combo),
                         DriveShortcutDialog([](ShortcutDialog& dialog) {
                             ClickCheckBox(dialog.ModifierCheckBox(kModCtrl));
                             return wxID_CANCEL;
                         }),
                         ReadMessage());
}

TEST_F(ShortcutDialogTest, AllModifiersWithAListedKeyAndTypedTextIgnored) {
    KeyCombination combo;
    bool ok = false;
    MARLO_EXPECT_DIALOGS(ok = RunKeyCombinationDialog(frame, combo),
                         DriveShortcutDialog([](ShortcutDialog& dialog) {
                             for (uint8_t bit : {kModWin, kModAlt, kModShift})
                                 ClickCheckBox(dialog.ModifierCheckBox(bit));
                             PickComboEntry(dialog.KeyList(), ComboPosition("F12"));
                             EXPECT_EQ(Label(dialog), "Win+Alt+Shift+Ctrl+F12");
                             // Typing into the list's field changes nothing.
                             dialog.KeyList()->SetValue("F5");
                             EXPECT_EQ(Label(dialog), "Win+Alt+Shift+Ctrl+F12");
                             return wxID_OK;
                         }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(combo, (KeyCombination{0x0F, 0x45}));
}

// The key "7&" is shown with its "&", not taken as a mnemonic (which GTK reports as an invalid
// label and shows as "Ctrl+7").
TEST_F(ShortcutDialogTest, AKeyWithAnAmpersandShowsItAsItIs) {
    KeyCombination combo;
    LogRecorder log;
    MARLO_EXPECT_DIALOGS(RunKeyCombinationDialog(frame, combo),
                         DriveShortcutDialog([](ShortcutDialog& dialog) {
                             PickComboEntry(dialog.KeyList(), ComboPosition("7&"));
                             EXPECT_EQ(Label(dialog), "Ctrl+7&");
                             return wxID_OK;
                         }));
    EXPECT_EQ(combo, (KeyCombination{0x01, 0x24}));
    EXPECT_EQ(log.Text(), "");
}

}  // namespace
}  // namespace marlo
