// Feeds arbitrary text to the clipboard's key reader (one key, or an array of keys) and pastes what
// it accepts into a small layout. Keys that were read must read back unchanged from the clipboard
// form they are written in, and a paste fills only free slots.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/key_clipboard.h"
#include "files/layout_json.h"
#include "model/geometry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const marlo::Scale scale;

    if (const std::optional<std::vector<marlo::KeyInfo>> keys =
            marlo::KeyListFromJsonText(text, scale)) {
        if (keys->empty() || keys->size() > static_cast<size_t>(marlo::kSlotCount))
            __builtin_trap();
        std::string written;
        for (size_t i = 0; i < keys->size(); ++i)
            written += (i == 0 ? "[" : ",") + marlo::KeyToJsonText(static_cast<int>(i), (*keys)[i]);
        written += "]";
        const std::optional<std::vector<marlo::KeyInfo>> again =
            marlo::KeyListFromJsonText(written, scale);
        if (!again || *again != *keys)
            __builtin_trap();
    }
    if (const std::optional<marlo::KeyInfo> key = marlo::KeyFromJsonText(text, scale)) {
        const std::optional<marlo::KeyInfo> again =
            marlo::KeyFromJsonText(marlo::KeyToJsonText(0, *key), scale);
        if (!again || !(*again == *key))
            __builtin_trap();
    }

    marlo::KeyTable table;
    marlo::ResetKeyTable(table, scale);
    marlo::SetKeyRect(table[0], scale, 10, 10, 20, 15);
    marlo::SetKeyRect(table[5], scale, 100, 40, 30, 20);
    const marlo::KeyTable before = table;
    const marlo::PasteResult pasted = marlo::PasteKey(table, text, scale);
    if (pasted.Outcome != marlo::PasteOutcome::Pasted) {
        if (!(table == before))
            __builtin_trap();
        return 0;
    }
    for (int slot : pasted.Slots) {
        if (slot < 0 || slot >= marlo::kSlotCount || !before[slot].AreaRect.IsEmpty() ||
            table[slot].AreaRect.IsEmpty())
            __builtin_trap();
    }
    return 0;
}
