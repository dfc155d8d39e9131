/*
 * Turns keys into clipboard text and back. Copy writes one key's JSON element, or wraps several in
 * a JSON array in the order SelectedKeySlots gives them. Paste parses either form and checks each
 * key's size. It then shifts the whole group so its bounding box lies on the touch surface, and
 * hands the keys to PlaceKeyCopies, which adds the copy offset and picks the free slots.
 */
#include "editing/key_clipboard.h"

#include "editing/key_group.h"
#include "files/layout_json.h"
#include "model/design_units.h"
#include "model/geometry.h"
#include "model/truncate.h"

namespace marlo {

namespace {

// A single key element is tried first, so text holding one key never has to be an array; text that
// parses as neither form yields nothing.
std::optional<std::vector<KeyInfo>> KeysFromText(std::string_view text, const Scale& scale) {
    if (std::optional<KeyInfo> key = KeyFromJsonText(text, scale))
        return std::vector<KeyInfo>{*key};
    return KeyListFromJsonText(text, scale);
}

}  // namespace

std::string KeyClipboardText(const KeyTable& table, int slot) {
    if (slot < 0 || slot >= kSlotCount)
        return {};
    return KeyToJsonText(slot, table[slot]);
}

std::string SelectionClipboardText(const KeyTable& table) {
    const std::vector<int> slots = SelectedKeySlots(table);
    if (slots.size() == 1)
        return KeyClipboardText(table, slots.front());
    std::string text;
    for (int slot : slots)
        text += (text.empty() ? "[" : ",") + KeyClipboardText(table, slot);
    if (!text.empty())
        text += "]";
    return text;
}

PasteResult PasteKey(KeyTable& table, std::string_view text, const Scale& scale) {
    PasteResult result;
    std::optional<std::vector<KeyInfo>> keys = KeysFromText(text, scale);
    if (!keys)
        return result;
    KeyBounds bounds;
    for (size_t i = 0; i < keys->size(); ++i) {
        const KeyInfo& key = (*keys)[i];
        // One bad key rejects the whole paste: the table is untouched and the outcome stays
        // NotAKey.
        if (key.Width < 1 || key.Height < 1 || key.Width > kSurfaceWidthMm ||
            key.Height > kSurfaceHeightMm)
            return result;
        TakeIn(bounds, {key.X, key.Y, int64_t{key.X} + key.Width, int64_t{key.Y} + key.Height},
               i == 0);
    }
    // A shift of 0 asks only for correction: a group spanning X from -5 to 20 gets dx = 5, and one
    // ending 3 mm past the right edge gets dx = -3.
    const int64_t dx = ShiftKeptOnSurface(bounds.Left, bounds.Right, 0, kSurfaceWidthMm);
    const int64_t dy = ShiftKeptOnSurface(bounds.Top, bounds.Bottom, 0, kSurfaceHeightMm);
    for (KeyInfo& key : *keys)
        SetKeyRect(key, scale, SaturateToInt32(key.X + dx), SaturateToInt32(key.Y + dy), key.Width,
                   key.Height);
    const std::optional<std::vector<int>> slots = PlaceKeyCopies(table, *keys, scale);
    if (!slots) {
        result.Outcome = PasteOutcome::KeyIsFull;
        return result;
    }
    result.Outcome = PasteOutcome::Pasted;
    result.Slots = *slots;
    // The last placed key is the one PlaceKeyCopies makes primary in the new selection.
    result.Slot = slots->back();
    return result;
}

}  // namespace marlo
