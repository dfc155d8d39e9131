// Feeds arbitrary text to the key table reader and applies what it accepts to a small layout.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editing/key_table_apply.h"
#include "files/key_table_columns.h"
#include "model/geometry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const marlo::Scale scale;
    marlo::KeyTable table;
    marlo::ResetKeyTable(table, scale);
    marlo::SetKeyRect(table[0], scale, 10, 10, 20, 15);
    marlo::SetKeyRect(table[5], scale, 100, 40, 30, 20);
    const marlo::TableApplyResult applied =
        marlo::ApplyKeyTable(table, scale, marlo::ReadKeyTable(text));
    if (!applied.Ok)
        return 0;
    // What a table made must read back through its own table unchanged.
    const std::string written = marlo::KeyTableText(table, ',');
    marlo::KeyTable again = table;
    const marlo::TableApplyResult reapplied =
        marlo::ApplyKeyTable(again, scale, marlo::ReadKeyTable(written));
    if (!reapplied.Ok || !(again == table) || marlo::KeyTableText(again, ',') != written)
        __builtin_trap();
    return 0;
}
