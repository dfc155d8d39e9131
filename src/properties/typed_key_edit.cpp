/*
 * Turns a typed cell text into a key edit or a one-line refusal, following the grid row the data
 * id names. Blanks are trimmed for colour, choice and number rows, and an empty trimmed text there
 * yields neither an edit nor a refusal; labels and file rows keep the text as typed.
 */
#include "properties/typed_key_edit.h"

#include <algorithm>

#include "model/colour_text.h"
#include "model/key_value.h"
#include "model/user_text.h"
#include "properties/grid_data_ids.h"
#include "properties/grid_rows.h"

namespace marlo {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // '  12 ' becomes '12'; only spaces and tabs count as blanks.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // ASCII letters only; other bytes, including UTF-8 sequences, must match exactly.
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

TypedKeyEdit Take(int dataId, std::string text) {
    PropertyEdit edit;
    edit.DataId = dataId;
    edit.Text = std::move(text);
    return {edit, std::nullopt};
}

TypedKeyEdit Refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

TypedKeyEdit ChoiceEdit(int dataId, std::string_view text) {
    const std::vector<std::string> options = RowOptions(dataId);
    for (const std::string& option : options) {
        // The option is stored as the list spells it, whatever case was typed.
        if (EqualIgnoringCase(option, text))
            return Take(dataId, option);
    }
    std::string list;
    // Options are joined with ", " for the refusal message.
    for (const std::string& option : options)
        list += (list.empty() ? "" : ", ") + option;
    return Refuse(Tr("\"%1\" is not one of %2", text, list));
}

}  // namespace

TypedKeyEdit KeyEditFromText(int dataId, std::string_view text) {
    const GridRowSpec* row = FindRow(dataId);
    // Unknown ids, rows that are not editable key rows and the font row are refused, so the font
    // row is never typed.
    if (row == nullptr || !IsEditableKeyRow(dataId) || row->Kind == RowKind::Font)
        return Refuse(Tr("this value cannot be typed"));

    switch (row->Kind) {
        case RowKind::Colour: {
            const std::string_view trimmed = TrimBlanks(text);
            // An empty colour keeps the key's colour rather than being refused.
            if (trimmed.empty())
                return {};
            const std::optional<Colour> colour = ParseColourText(trimmed);
            if (!colour)
                return Refuse(Tr("\"%1\" is not a colour: write #RRGGBB", text));
            TypedKeyEdit typed = Take(dataId, std::string(trimmed));
            // The parsed colour travels with the trimmed text.
            typed.Edit->Color = *colour;
            return typed;
        }
        case RowKind::Choice: {
            // The key code row is parsed untrimmed by ParseKeyValueText and stored in
            // KeyValueText's form, so equal values are written alike.
            if (dataId == kIdKeyCode) {
                const KeyValueParse parsed = ParseKeyValueText(text);
                if (!parsed.Value)
                    return Refuse(parsed.Reason);
                return Take(dataId, KeyValueText(*parsed.Value));
            }
            const std::string_view trimmed = TrimBlanks(text);
            if (trimmed.empty())
                return {};
            return ChoiceEdit(dataId, trimmed);
        }
        case RowKind::Text:
            if (dataId == kIdKeyLabel)
                return Take(dataId, std::string(text));
            {
                // A number row: an empty cell keeps the number rather than storing a zero.
                const std::string_view trimmed = TrimBlanks(text);
                if (trimmed.empty())
                    return {};
                // A row with no ValidChars accepts any non-empty text.
                if (!row->ValidChars.empty() &&
                    trimmed.find_first_not_of(row->ValidChars) != std::string_view::npos)
                    return Refuse(Tr("\"%1\" is not a number (digits only)", text));
                return Take(dataId, std::string(trimmed));
            }
        case RowKind::File:
        case RowKind::Font:
            break;
    }
    return Take(dataId, std::string(text));
}

}  // namespace marlo
