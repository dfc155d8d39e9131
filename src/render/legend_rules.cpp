/*
 * Turns a key's label and alignment name into what the painter lays out, with no drawing layer.
 * The alignment name is looked up exactly among nine names, mnemonic ampersands are stripped with
 * the underlined byte ranges kept, and the text rectangle and the count of whole lines follow from
 * heights measured elsewhere, in the key rectangle's pixels.
 */
#include "render/legend_rules.h"

#include <array>

#include "model/truncate.h"
#include "model/user_text.h"

namespace marlo {

std::optional<LegendAlignment> ParseLabelAlign(std::string_view labelAlign) {
    struct Name {
        const char* text;
        LegendAlignment alignment;
    };
    static constexpr std::array<Name, 9> kNames = {{
        {"TopLeft", {LegendVertical::Top, LegendHorizontal::Left}},
        {"TopCenter", {LegendVertical::Top, LegendHorizontal::Center}},
        {"TopRight", {LegendVertical::Top, LegendHorizontal::Right}},
        {"MiddleLeft", {LegendVertical::Middle, LegendHorizontal::Left}},
        {"MiddleCenter", {LegendVertical::Middle, LegendHorizontal::Center}},
        {"MiddleRight", {LegendVertical::Middle, LegendHorizontal::Right}},
        {"BottomLeft", {LegendVertical::Bottom, LegendHorizontal::Left}},
        {"BottomCenter", {LegendVertical::Bottom, LegendHorizontal::Center}},
        {"BottomRight", {LegendVertical::Bottom, LegendHorizontal::Right}},
    }};
    // A plain scan of the nine entries; comparing a string_view with a C string is byte-exact, so
    // "topleft" or "TopLeft " finds nothing.
    for (const Name& name : kNames) {
        if (labelAlign == name.text)
            return name.alignment;
    }
    return std::nullopt;
}

std::optional<std::string> LabelAlignWarning(const std::string& keyName,
                                             std::string_view labelAlign) {
    if (ParseLabelAlign(labelAlign))
        return std::nullopt;
    return Tr(
        "%1 label align \"%2\" is none of TopLeft, TopCenter, TopRight, MiddleLeft, "
        "MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight: its legend is "
        "not drawn",
        keyName, labelAlign);
}

namespace {

// Length of the UTF-8 sequence starting with this byte; 1 for stray bytes.
size_t Utf8SequenceLength(unsigned char lead) {
    // Lead bytes 0xF0 to 0xF7 start four-byte sequences; 0xF8 and above fall through to the next
    // test and come back as 1, and continuation bytes below 0xC0 also count as 1.
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

MnemonicText ResolveMnemonics(std::string_view label) {
    MnemonicText result;
    result.text.reserve(label.size());
    size_t i = 0;
    while (i < label.size()) {
        if (label[i] != '&') {
            result.text.push_back(label[i]);
            ++i;
            continue;
        }
        ++i;
        if (i >= label.size())
            break;
        if (label[i] == '&') {
            result.text.push_back('&');
            ++i;
            continue;
        }
        // The marked character is copied as one whole UTF-8 sequence, cut short at the label's
        // end, so its underline covers every byte of it: "Sh&ift" gives "Shift" with [2, 3)
        // underlined.
        size_t length = Utf8SequenceLength(static_cast<unsigned char>(label[i]));
        if (i + length > label.size())
            length = label.size() - i;
        const size_t begin = result.text.size();
        result.text.append(label.substr(i, length));
        // A line break is not a character that can be underlined.
        if (label[i] != '\r' && label[i] != '\n')
            result.underlined.emplace_back(begin, result.text.size());
        i += length;
    }
    return result;
}

Rect LegendTextRect(const Rect& key, LegendVertical vertical, int32_t textHeight) {
    Rect r = key;
    // Heights are taken in 64 bits so extreme coordinates cannot overflow; a text as tall as the
    // key or taller keeps the key's top. With top 10, bottom 50 and a 20-pixel text, middle puts
    // the top at 20 and bottom at 30.
    const int64_t boxHeight = static_cast<int64_t>(key.bottom) - key.top;
    if (boxHeight <= textHeight)
        return r;
    if (vertical == LegendVertical::Middle) {
        const int64_t spare = static_cast<int64_t>(key.bottom) - textHeight - key.top;
        r.top = SaturateToInt32(key.top + spare / 2);
    } else if (vertical == LegendVertical::Bottom) {
        r.top = SaturateToInt32(static_cast<int64_t>(key.bottom) - textHeight);
    }
    return r;
}

int WholeLinesThatFit(const std::vector<int32_t>& lineBottoms, int32_t availableHeight) {
    int count = 0;
    // Stops at the first line that does not fit, since bottoms grow down the text: bottoms {18,
    // 36, 54} with 40 available give 2.
    for (int32_t bottom : lineBottoms) {
        if (bottom > availableHeight)
            break;
        ++count;
    }
    return count;
}

}  // namespace marlo
