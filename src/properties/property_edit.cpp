/*
 * Applies one committed grid edit to the model: to the selected key when the row's data id is an
 * editable key row, otherwise to the keyboard settings. Numbers are parsed from the leading
 * integer of the row's text and held within their rules, and a text is handed back only when the
 * stored value differs from the typed one. The edited record is copied beforehand and compared
 * with its new state row by row to list the other rows the edit changed. The key-code row may call
 * the combination prompt and can refuse text that names no key.
 */
#include "properties/property_edit.h"

#include <algorithm>

#include "model/design_units.h"
#include "model/geometry.h"
#include "model/key_value.h"
#include "model/keycode_catalogue.h"
#include "model/leading_number.h"
#include "model/truncate.h"
#include "model/user_text.h"
#include "properties/grid_data_ids.h"
#include "properties/grid_rows.h"
#include "properties/number_text.h"

namespace marlo {
namespace {

// Smallest width or height given to a key whose typed size lies below it and was not cut by the
// surface edge.
constexpr int32_t kMinKeySizeMm = 4;

// The number held within [low, high]; written back only when it had to be moved.
std::optional<std::string> StoreClamped(int32_t& field, int32_t number, int32_t low, int32_t high) {
    // With range 1..10, a typed 15 stores 10 and returns "10", while a typed 7 stores 7 and
    // returns nothing.
    field = std::clamp(number, low, high);
    if (field != number)
        return FormatNumber(field);
    return std::nullopt;
}

// Applies the same write-back rule as StoreClamped to a value that has already been stored some
// other way.
std::optional<std::string> CorrectionText(int32_t stored, int32_t typed) {
    if (stored != typed)
        return FormatNumber(stored);
    return std::nullopt;
}

PropertyEditResult ApplySettingsEdit(KeyboardSettings& settings, const PropertyEdit& edit) {
    // Applied stays true even for an unknown data id, which falls through to the default case and
    // changes nothing.
    PropertyEditResult result{.Applied = true};
    switch (edit.DataId) {
        case kIdTouchDelay:
            result.CorrectedText =
                StoreClamped(settings.TouchDelay, ParseLeadingInteger(edit.Text), 1, 10);
            break;
        case kIdTouchSensitivity:
            result.CorrectedText =
                StoreClamped(settings.TouchSensitivity, ParseLeadingInteger(edit.Text), 1, 10);
            break;
        // The path is stored exactly as given, with no check.
        case kIdBackgroundImage:
            settings.BackgroundImage = edit.Text;
            break;
        case kIdBackgroundColor:
            settings.BackgroundColor = edit.Color;
            break;
        case kIdShowGrid:
            // Any text other than the translated "on" caption stores 0.
            settings.ShowGrid = edit.Text == Tr(kShowGridOn) ? 1 : 0;
            break;
        default:
            break;
    }
    return result;
}

// The rectangle rules: the far edge is held on the surface, and a size that was not cut by the
// edge is raised to the smallest key. Sums are taken in 64 bits so huge typed numbers cannot
// overflow; the results fit in 32 bits again.
std::optional<std::string> ApplyRectEdit(KeyInfo& key, const Scale& scale, int dataId,
                                         int32_t number) {
    // The edit works on copies so that SetKeyRect receives the whole rectangle at once; the three
    // coordinates not being edited keep their current values.
    int32_t x = key.X;
    int32_t y = key.Y;
    int32_t w = key.Width;
    int32_t h = key.Height;
    switch (dataId) {
        case kIdX:
            x = number;
            // With a key width of 20, a typed x that would push the right edge past the surface
            // becomes kSurfaceWidthMm - 20.
            if (int64_t{x} + w > kSurfaceWidthMm)
                x = SaturateToInt32(int64_t{kSurfaceWidthMm} - w);
            break;
        case kIdY:
            y = number;
            if (int64_t{y} + h > kSurfaceHeightMm)
                y = SaturateToInt32(int64_t{kSurfaceHeightMm} - h);
            break;
        case kIdWidth:
            w = number;
            // A width that runs past the edge is cut to the room left and is not raised
            // afterwards, so a key near the edge can end up narrower than kMinKeySizeMm.
            if (int64_t{x} + w > kSurfaceWidthMm)
                w = SaturateToInt32(int64_t{kSurfaceWidthMm} - x);
            else if (w < kMinKeySizeMm)
                w = kMinKeySizeMm;
            break;
        case kIdHeight:
            h = number;
            if (int64_t{y} + h > kSurfaceHeightMm)
                h = SaturateToInt32(int64_t{kSurfaceHeightMm} - y);
            else if (h < kMinKeySizeMm)
                h = kMinKeySizeMm;
            break;
        default:
            return std::nullopt;
    }
    SetKeyRect(key, scale, x, y, w, h);
    // Picks the value of the edited coordinate; the default case has already returned, so h is
    // reached only for kIdHeight.
    const int32_t stored = dataId == kIdX ? x : dataId == kIdY ? y : dataId == kIdWidth ? w : h;
    return CorrectionText(stored, number);
}

// A name picked from the list or typed: a catalogue name or a combination ("Ctrl+F1"). A text no
// key has is refused and the row shows the key's value again. Written back: the value's own name
// when it was typed otherwise ("ctrl+f1").
void ApplyKeyCodeEdit(KeyInfo& key, const std::string& name,
                      const CombinationPrompt& askCombination, PropertyEditResult& result) {
    // Any text other than the shortcut caption is parsed as a key value.
    if (name != kShortcutKeyName) {
        const KeyValueParse parsed = ParseKeyValueText(name);
        if (!parsed.Value) {
            result.Refusal = parsed.Reason;
            result.CorrectedText = key.KeycodeName;
            return;
        }
        SetKeyValue(key, *parsed.Value);
        if (key.KeycodeName != name)
            result.CorrectedText = key.KeycodeName;
        return;
    }
    const std::optional<KeyCombination> combo =
        askCombination ? askCombination() : std::optional<KeyCombination>{};
    if (!combo) {
        // The row shows "shortcut key" now; put the key's unchanged value back.
        result.CorrectedText = key.KeycodeName;
        return;
    }
    // The name, the modifiers and the key code are all set from the one combination, and the row
    // always shows the composed name.
    const std::string text = CombinationText(combo->ComboModifiers, combo->ComboKeyCode);
    key.SetKeycodeName(text);
    key.Modify = combo->ComboModifiers;
    key.Keycode = combo->ComboKeyCode;
    result.CorrectedText = text;
}

PropertyEditResult ApplyKeyEdit(KeyInfo& key, const Scale& scale, const PropertyEdit& edit,
                                const CombinationPrompt& askCombination) {
    // Every key case leaves Applied true; only ApplyPropertyEdit returns false, and only when no
    // key is selected.
    PropertyEditResult result{.Applied = true};
    switch (edit.DataId) {
        case kIdKeyLabel:
            key.SetLabel(edit.Text);
            break;
        case kIdKeyLabelAlign:
            key.SetLabelAlign(edit.Text);
            break;
        case kIdFillColor:
            key.FillColor = edit.Color;
            break;
        case kIdFontColor:
            key.FontColor = edit.Color;
            break;
        case kIdFont:
            key.SetFont(edit.Font);
            break;
        case kIdBorderColor:
            key.BorderColor = edit.Color;
            break;
        case kIdBorderThickness:
            result.CorrectedText =
                StoreClamped(key.BorderThickness, ParseLeadingInteger(edit.Text), 0, 77);
            break;
        case kIdRoundCornerRadius:
            // There is no upper bound and negative numbers become 0; the text is always written
            // back, so the row shows the number in its plain form.
            key.RoundCornerRadius = std::max(ParseLeadingInteger(edit.Text), 0);
            result.CorrectedText = FormatNumber(key.RoundCornerRadius);
            break;
        case kIdImage:
            // A key shows either its picture or its label.
            key.SetImage(edit.Text);
            key.SetLabel("");
            break;
        case kIdX:
        case kIdY:
        case kIdWidth:
        case kIdHeight:
            result.CorrectedText =
                ApplyRectEdit(key, scale, edit.DataId, ParseLeadingInteger(edit.Text));
            break;
        case kIdKeyCode:
            // May also set Refusal, when the text names no key.
            ApplyKeyCodeEdit(key, edit.Text, askCombination, result);
            break;
        case kIdBeepPitch:
            result.CorrectedText =
                StoreClamped(key.BeepPitch, ParseLeadingInteger(edit.Text), 1, 10);
            break;
        case kIdBeepDuration:
            result.CorrectedText =
                StoreClamped(key.BeepDuration, ParseLeadingInteger(edit.Text), 0, 10);
            break;
        default:
            break;
    }
    return result;
}

// The rows besides the edited one whose value differs between before and after.
template <typename Record, typename Rows, typename ValueOf>
std::vector<RowUpdate> OtherRowsChanged(const Record& before, const Record& after, int editedId,
                                        const Rows& rows, ValueOf valueOf) {
    // Each row's value is computed from both records through valueOf, and a row is listed only
    // when the two differ; the list keeps the order of rows.
    std::vector<RowUpdate> changed;
    for (const auto& row : rows) {
        if (row.DataId == editedId)
            continue;
        // Only operator== is needed of RowValue, which is why the comparison is negated.
        RowValue now = valueOf(after, row.DataId);
        if (!(now == valueOf(before, row.DataId)))
            changed.push_back({row.DataId, std::move(now)});
    }
    return changed;
}

}  // namespace

PropertyEditResult ApplyPropertyEdit(PropertyEditTarget target, const PropertyEdit& edit,
                                     const CombinationPrompt& askCombination) {
    if (IsEditableKeyRow(edit.DataId)) {
        // A negative slot means no key is selected, and the default result then has Applied set to
        // false.
        const int slot = target.Keys.Selection.Primary();
        if (slot < 0)
            return {};
        KeyInfo& key = target.Keys[slot];
        // Copy of the key before the edit, kept for the comparison below.
        const KeyInfo before = key;
        PropertyEditResult result = ApplyKeyEdit(key, target.DrawingScale, edit, askCombination);
        // The font row is not among the refreshed rows: it keeps the font the user chose.
        result.OtherRows =
            OtherRowsChanged(before, key, edit.DataId, KeyGridRefreshOrder(), KeyRowRefreshedValue);
        return result;
    }
    // The whole settings record is copied before the edit, for the same comparison.
    const KeyboardSettings before = target.Settings;
    PropertyEditResult result = ApplySettingsEdit(target.Settings, edit);
    result.OtherRows = OtherRowsChanged(before, target.Settings, edit.DataId, SettingsGridRows(),
                                        SettingsRowValue);
    return result;
}

// Skips the selection lookup and the comparison of other rows, so OtherRows stays empty.
PropertyEditResult ApplyKeyPropertyEdit(KeyInfo& key, const Scale& scale, const PropertyEdit& edit,
                                        const CombinationPrompt& askCombination) {
    return ApplyKeyEdit(key, scale, edit, askCombination);
}

}  // namespace marlo
