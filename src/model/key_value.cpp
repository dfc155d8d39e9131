/*
 * Converts key values between their stored bits and the text the key grid shows and accepts.
 * KeyValueText renders a value through the catalogue. ParseKeyValueText peels modifier prefixes
 * off typed text, then looks the rest up in the plain-key or combination list. SetKeyValue stores
 * a value together with its rendered name so the two agree.
 */
#include "model/key_value.h"

#include <array>
#include <span>

#include "model/keycode_catalogue.h"
#include "model/user_text.h"

namespace marlo {
namespace {

struct ModifierName {
    std::string_view Name;
    uint8_t Bit;
};
constexpr std::array<ModifierName, 4> kModifierNames = {{
    {"Ctrl", kModCtrl},
    {"Shift", kModShift},
    {"Alt", kModAlt},
    {"Win", kModWin},
}};

constexpr std::string_view kBlanks = " \t";

// Folds only A to Z; every other byte compares as it is.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string_view SkipBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// The entry named exactly so; else the one entry named so in another case.
const KeycodeEntry* FindName(std::span<const KeycodeEntry> entries, std::string_view name) {
    for (const KeycodeEntry& entry : entries) {
        if (entry.Name == name)
            return &entry;
    }
    const KeycodeEntry* found = nullptr;
    for (const KeycodeEntry& entry : entries) {
        if (EqualIgnoringCase(entry.Name, name)) {
            // A second case-insensitive hit returns nothing rather than choosing between the two.
            if (found != nullptr)
                return nullptr;
            found = &entry;
        }
    }
    return found;
}

// A plain key may be any catalogue entry but the first, which only asks for a combination.
std::span<const KeycodeEntry> PlainKeys() {
    return KeycodeCatalogue().subspan(1);
}

KeyValueParse Refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

}  // namespace

std::string KeyValueText(KeyValue value) {
    if (value.Modify == 0)
        return value.Keycode == 0 ? std::string() : CatalogueName(value.Keycode);
    return CombinationText(value.Modify, value.Keycode);
}

KeyValueParse ParseKeyValueText(std::string_view text) {
    const std::string_view whole = TrimBlanks(text);
    // Blank or empty text is a valid answer: no key value, and no reason.
    if (whole.empty())
        return {KeyValue{}, {}};

    uint8_t modify = 0;
    std::string_view rest = whole;
    // Each pass takes one leading modifier and starts over, so modifiers may come in any order; a
    // repeated modifier only sets the same bit again.
    for (bool more = true; more;) {
        more = false;
        for (const ModifierName& modifier : kModifierNames) {
            if (rest.size() < modifier.Name.size() ||
                !EqualIgnoringCase(rest.substr(0, modifier.Name.size()), modifier.Name))
                continue;
            const std::string_view afterName = SkipBlanks(rest.substr(modifier.Name.size()));
            if (afterName.empty() || afterName.front() != '+')
                continue;  // "Ctrl_L" is a key, not a modifier
            const std::string_view afterPlus = SkipBlanks(afterName.substr(1));
            // Worked case: "Ctrl+" leaves nothing after the plus and is refused, while "Ctrl"
            // alone has no plus and falls through as a key name.
            if (afterPlus.empty())
                return Refuse(Tr("\"%1\" names no key after the modifiers", whole));
            modify |= modifier.Bit;
            rest = afterPlus;
            more = true;
            break;
        }
    }

    if (modify == 0) {
        // Plain names skip the first catalogue entry. A hit in the full catalogue after a miss
        // here can only be "shortcut key", hence the separate reason.
        if (const KeycodeEntry* entry = FindName(PlainKeys(), rest))
            return {KeyValue{0, entry->Code}, {}};
        if (FindName(KeycodeCatalogue(), rest) != nullptr)
            return Refuse(Tr("\"%1\" is not a key value: choose a key or a combination", rest));
        return Refuse(Tr("no key is named \"%1\"", rest));
    }
    // The combination list holds no capitals, so "Ctrl+A" finds no exact name and takes the single
    // case-insensitive match "a", giving Ctrl with 0x04.
    if (const KeycodeEntry* entry = FindName(ComboKeyTable(), rest))
        return {KeyValue{modify, entry->Code}, {}};
    // A hit here after a miss above means "shortcut key" or one of the eight modifier keys, such
    // as "Ctrl_L".
    if (FindName(KeycodeCatalogue(), rest) != nullptr)
        return Refuse(Tr("\"%1\" cannot be combined with modifiers", rest));
    return Refuse(Tr("no key is named \"%1\"", rest));
}

KeyValue KeyValueOf(const KeyInfo& key) {
    return {key.Modify, key.Keycode};
}

void SetKeyValue(KeyInfo& key, KeyValue value) {
    key.SetKeycodeName(KeyValueText(value));
    key.Modify = value.Modify;
    key.Keycode = value.Keycode;
}

}  // namespace marlo
