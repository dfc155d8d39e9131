// Feeds arbitrary text to the command-line tool's JSON layout reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/layout_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const marlo::Scale scale;
    const marlo::JsonLayoutResult result = marlo::LayoutFromJson(text, scale);
    if (!result.Ok)
        return 0;
    // A layout that was accepted must come back unchanged through its own JSON form.
    const marlo::JsonLayoutResult again =
        marlo::LayoutFromJson(marlo::LayoutToJson(result.table, result.settings), scale);
    if (!again.Ok || !(again.table == result.table) || !(again.settings == result.settings))
        __builtin_trap();
    return 0;
}
