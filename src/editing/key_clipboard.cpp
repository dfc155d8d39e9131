#include "editing/key_clipboard.h"

#include <algorithm>

#include "editing/key_copy.h"
#include "files/layout_json.h"
#include "model/design_units.h"
#include "model/geometry.h"

namespace marlo {

std::string KeyClipboardText(const KeyTable& table, int slot) {
    if (slot < 0 || slot >= kSlotCount)
        return {};
    return KeyToJsonText(slot, table[slot]);
}

PasteResult PasteKey(KeyTable& table, std::string_view text, const Scale& scale) {
    PasteResult result;
    std::optional<KeyInfo> key = KeyFromJsonText(text, scale);
    if (!key || key->Width < 1 || key->Height < 1 || key->Width > kSurfaceWidthMm ||
        key->Height > kSurfaceHeightMm)
        return result;
    const int32_t x = std::clamp(key->X, 0, kSurfaceWidthMm - key->Width);
    const int32_t y = std::clamp(key->Y, 0, kSurfaceHeightMm - key->Height);
    SetKeyRect(*key, scale, x, y, key->Width, key->Height);
    const std::optional<int> slot = PlaceKeyCopy(table, *key, scale);
    if (!slot) {
        result.Outcome = PasteOutcome::KeyIsFull;
        return result;
    }
    result.Outcome = PasteOutcome::Pasted;
    result.Slot = *slot;
    return result;
}

}  // namespace marlo
