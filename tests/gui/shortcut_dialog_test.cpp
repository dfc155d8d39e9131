/*
 * These tests cover the key-combination dialog. Each one calls RunKeyCombinationDialog with the
 * owner frame from SetUp. Instead of a real modal loop, DriveShortcutDialog hands the live dialog
 * to a lambda that clicks boxes, types names or sends key presses, then returns the button id that
 * ends it. Message boxes the dialog is expected to raise follow the driver in
 * MARLO_EXPECT_DIALOGS, in the order they should appear. Afterwards each test checks the
 * KeyCombination written back, and LogRecorder catches any toolkit log output produced while the
 * dialog runs.
 */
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
    // Runs in place of showing the dialog; the lambda's return value becomes the modal result, so
    // wxID_CANCEL makes RunKeyCombinationDialog return false.
    int OnInvoked(ShortcutDialog* dialog) const override { return steps_(*dialog); }

private:
    Steps steps_;
};

namespace {

using test::ComboPosition;

// The combination as the dialog shows it.
std::string Label(const ShortcutDialog& dialog) {
    // GetLabelText strips mnemonic markers, so this is the text the user actually sees.
    return dialog.CombinationLabelText()->GetLabelText().utf8_string();
}

// Collects what the toolkit logs while it lives (debug messages included).
class LogRecorder : public wxLog {
public:
    // previous_ is initialised first, from the swap that installs this recorder. The log level is
    // raised to wxLOG_Max so debug messages reach DoLogTextAtLevel too.
    LogRecorder() : previous_(wxLog::SetActiveTarget(this)) { wxLog::SetLogLevel(wxLOG_Max); }
    // Puts back the target that was active before, whatever it was.
    ~LogRecorder() override { wxLog::SetActiveTarget(previous_); }
    // Copying is forbidden because two recorders would each restore the same previous target.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    const std::string& Text() const { return text_; }

protected:
    // The level is ignored; every message is kept, one per line.
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override {
        text_ += message.utf8_string() + "\n";
    }

private:
    wxLog* previous_;
    std::string text_;
};

class ShortcutDialogTest : public ::testing::Test {
protected:
    // A fresh, never-shown owner frame for each test.
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "owner"); }
    // Top-level wx windows are released with Destroy, not delete.
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
};

TEST_F(ShortcutDialogTest, OpensWithCtrlAndAWhateverWasComposedBefore) {
    // 0x0F with 0x45 is the same combination that AllModifiersWithAListedKey stores:
    // Win+Alt+Shift+Ctrl+F12. The dialog must still open on Ctrl and "a".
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
    // Cancelling leaves combo equal to a default KeyCombination, not to the value passed in.
    EXPECT_EQ(combo, KeyCombination{});
}

TEST_F(ShortcutDialogTest, UntickingTheLastModifierIsRefusedWithAMessage) {
    KeyCombination combo;
    MARLO_EXPECT_DIALOGS(
        RunKeyCombinationDialog(frame, combo), DriveShortcutDialog([](ShortcutDialog& dialog) {
            // Ctrl is the only ticked box, so the click is refused: the box stays ticked and the
            // first expected message box appears.
            ClickCheckBox(dialog.ModifierCheckBox(kModCtrl));
            EXPECT_TRUE(dialog.ModifierCheckBox(kModCtrl)->GetValue());
            EXPECT_EQ(Label(dialog), "Ctrl+a");

            // Ticking Win first lets Ctrl be unticked without a refusal. Unticking Win then is the
            // second refusal.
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
    // Only the Win bit survives OK.
    EXPECT_EQ(combo.ComboModifiers, kModWin);
}

TEST_F(ShortcutDialogTest, RefusalMessageTextAndCaption) {
    KeyCombination combo;
    // Checks the refusal's text and caption, which the previous test only counts.
    struct ReadMessage : wxExpectModalBase<wxMessageDialog, ReadMessage> {
        int OnInvoked(wxMessageDialog* message) const override {
            EXPECT_EQ(message->GetMessage(), "Choose at least one modify key!");
            EXPECT_EQ(message->GetTitle(), "Marlo_Utility");
            return wxID_OK;
        }
    };
    MARLO_EXPECT_DIALOGS(RunKeyCombinationDialog(frame, combo),
                         DriveShortcutDialog([](ShortcutDialog& dialog) {
                             // One click on the lone Ctrl box is enough to raise the message.
                             ClickCheckBox(dialog.ModifierCheckBox(kModCtrl));
                             return wxID_CANCEL;
                         }),
                         ReadMessage());
}

TEST_F(ShortcutDialogTest, AllModifiersWithAListedKey) {
    KeyCombination combo;
    bool ok = false;
    MARLO_EXPECT_DIALOGS(ok = RunKeyCombinationDialog(frame, combo),
                         DriveShortcutDialog([](ShortcutDialog& dialog) {
                             // The label lists modifiers as Win+Alt+Shift+Ctrl regardless of the
                             // order they were ticked.
                             for (uint8_t bit : {kModWin, kModAlt, kModShift})
                                 ClickCheckBox(dialog.ModifierCheckBox(bit));
                             PickComboEntry(dialog.KeyList(), ComboPosition("F12"));
                             EXPECT_EQ(Label(dialog), "Win+Alt+Shift+Ctrl+F12");
                             return wxID_OK;
                         }));
    EXPECT_TRUE(ok);
    // This is all four modifier bits (0x0F) with the code of F12 (0x45).
    EXPECT_EQ(combo, (KeyCombination{0x0F, 0x45}));
}

// A name typed into the key field is the key when the list holds it; any other text is marked as
// refused and OK waits for a name, so what OK stores is always what the field shows.
TEST_F(ShortcutDialogTest, ANameTypedIsTakenOrVisiblyRefused) {
    KeyCombination combo;
    MARLO_EXPECT_DIALOGS(
        RunKeyCombinationDialog(frame, combo), DriveShortcutDialog([](ShortcutDialog& dialog) {
            wxWindow* ok = dialog.FindWindow(wxID_OK);
            EXPECT_FALSE(dialog.RefusalMark()->IsShown());
            // Lower-case "f2" matches the list's "F2"; the label shows the list's spelling.
            dialog.KeyList()->SetValue("f2");
            EXPECT_EQ(Label(dialog), "Ctrl+F2");
            EXPECT_FALSE(dialog.RefusalMark()->IsShown());

            // An unknown name shows the mark and disables OK, but the label keeps the last
            // accepted key, F2.
            dialog.KeyList()->SetValue("F13");
            EXPECT_TRUE(dialog.RefusalMark()->IsShown());
            EXPECT_EQ(dialog.RefusalMark()->GetLabelText(), "No key is named \"F13\"");
            EXPECT_FALSE(ok->IsEnabled());
            EXPECT_EQ(Label(dialog), "Ctrl+F2");

            // Empty text gets its own message rather than the "No key is named" one.
            dialog.KeyList()->SetValue("");
            EXPECT_EQ(dialog.RefusalMark()->GetLabelText(), "Choose a key");
            EXPECT_FALSE(ok->IsEnabled());

            dialog.KeyList()->SetValue("(Enter)");
            EXPECT_FALSE(dialog.RefusalMark()->IsShown());
            EXPECT_TRUE(ok->IsEnabled());
            return wxID_OK;
        }));
    // "(Enter)" is stored as 0x58 with Ctrl still the only modifier.
    EXPECT_EQ(combo, (KeyCombination{kModCtrl, 0x58}));
}

// A key pressed in the press field with its modifiers, as the toolkit reports it.
void Press(ShortcutDialog& dialog, int wxKeyCode, int modifiers) {
    // The event is built by hand; only the key code and the four modifier flags are set.
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = wxKeyCode;
    event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    event.SetAltDown((modifiers & wxMOD_ALT) != 0);
    event.SetMetaDown((modifiers & wxMOD_META) != 0);
    // The event object is the press field and the field processes it at once, so the dialog's
    // handler runs before Press returns.
    event.SetEventObject(dialog.PressField());
    dialog.PressField()->ProcessWindowEvent(event);
}

TEST_F(ShortcutDialogTest, ACombinationPressedSetsTheBoxesAndTheKey) {
    KeyCombination combo;
    MARLO_EXPECT_DIALOGS(
        RunKeyCombinationDialog(frame, combo), DriveShortcutDialog([](ShortcutDialog& dialog) {
            Press(dialog, WXK_F1, wxMOD_CONTROL | wxMOD_SHIFT);
            EXPECT_EQ(Label(dialog), "Shift+Ctrl+F1");
            EXPECT_TRUE(dialog.ModifierCheckBox(kModShift)->GetValue());
            EXPECT_EQ(dialog.KeyList()->GetValue(), "F1");
            EXPECT_EQ(dialog.PressField()->GetValue(), "Shift+Ctrl+F1");

            // Without a modifier the ticked ones stay: a combination has one.
            Press(dialog, WXK_F5, wxMOD_NONE);
            EXPECT_EQ(Label(dialog), "Shift+Ctrl+F5");

            Press(dialog, WXK_CONTROL, wxMOD_CONTROL);  // a modifier alone waits for its key
            EXPECT_EQ(Label(dialog), "Shift+Ctrl+F5");
            // A press with its own modifiers replaces the ticked set: Alt alone unticks Shift and
            // Ctrl.
            Press(dialog, WXK_NUMPAD7, wxMOD_ALT);
            EXPECT_EQ(Label(dialog), "Alt+(7)");
            EXPECT_FALSE(dialog.ModifierCheckBox(kModCtrl)->GetValue());
            // The keypad End key maps to the same entry as numpad 7's neighbour "(1)", and Meta
            // maps to Win.
            Press(dialog, WXK_NUMPAD_END, wxMOD_META);  // the keypad without Num Lock
            EXPECT_EQ(Label(dialog), "Win+(1)");
            // Letter presses arrive upper-case but the list name is lower-case, "b".
            Press(dialog, 'B', wxMOD_CONTROL | wxMOD_ALT);
            EXPECT_EQ(Label(dialog), "Alt+Ctrl+b");
            return wxID_OK;
        }));
    // "b" is stored as 0x05, with the Ctrl and Alt bits combined.
    EXPECT_EQ(combo, (KeyCombination{kModCtrl | kModAlt, 0x05}));
}

TEST(PressedKeys, MainKeysOfTheList) {
    const struct {
        int WxCode;
        std::string_view Name;  // empty: not a main key
    } cases[] = {
        {'A', "a"},
        {'Z', "z"},
        {'1', "1!"},
        {'0', "0)"},
        {'!', "1!"},
        {'=', "+="},
        {'+', "+="},
        {'/', "/?"},
        {WXK_F12, "F12"},
        {WXK_RETURN, "Enter"},
        {WXK_DELETE, "Del"},
        {WXK_UP, "Up"},
        {WXK_NUMPAD0, "(0)"},
        {WXK_NUMPAD_ENTER, "(Enter)"},
        {WXK_NUMPAD_ADD, "(+)"},
        {WXK_NUMPAD_DELETE, "(Del)"},
        {WXK_MENU, "App"},
        {WXK_SHIFT, ""},
        {WXK_CONTROL, ""},
        {WXK_F13, ""},
        {WXK_WINDOWS_LEFT, ""},
        {WXK_ADD, ""},  // a keypad key under its main-block name
    };
    for (const auto& c : cases) {
        // A press maps to a list code only for main keys; modifiers, F13 and keys outside the list
        // give no value.
        const std::optional<uint8_t> code = ComboKeyCodeOfPress(c.WxCode);
        if (c.Name.empty()) {
            // The raw wx code is streamed so a failure names the case.
            EXPECT_FALSE(code) << c.WxCode;
            continue;
        }
        // ASSERT ends the test here, so *code below is never read from an empty optional.
        ASSERT_TRUE(code) << c.Name;
        // With no modifier bits, CombinationText returns just the key's list name.
        EXPECT_EQ(CombinationText(0, *code), c.Name);
    }
}

// The key "7&" is shown with its "&", not taken as a mnemonic (which GTK reports as an invalid
// label and shows as "Ctrl+7").
TEST_F(ShortcutDialogTest, AKeyWithAnAmpersandShowsItAsItIs) {
    KeyCombination combo;
    // The recorder must exist before the dialog runs so it catches the toolkit's label warnings.
    // It is removed only when the test ends, after the log check.
    LogRecorder log;
    MARLO_EXPECT_DIALOGS(RunKeyCombinationDialog(frame, combo),
                         DriveShortcutDialog([](ShortcutDialog& dialog) {
                             PickComboEntry(dialog.KeyList(), ComboPosition("7&"));
                             EXPECT_EQ(Label(dialog), "Ctrl+7&");
                             return wxID_OK;
                         }));
    // 0x01 is the default Ctrl alone, and 0x24 is the list code for "7&".
    EXPECT_EQ(combo, (KeyCombination{0x01, 0x24}));
    // Any warning about the label would make this text non-empty.
    EXPECT_EQ(log.Text(), "");
}

}  // namespace
}  // namespace marlo
