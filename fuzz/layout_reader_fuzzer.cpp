// Feeds arbitrary bytes to the layout reader, once as they are and once behind a UTF-8 byte-order
// mark, so both encodings see every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/layout_format.h"
#include "files/layout_reader.h"
#include "files/layout_writer.h"

namespace {

void ReadAndCheck(std::string_view bytes) {
    const marlo::Scale scale;
    const marlo::LayoutReadResult result =
        marlo::ReadLayout(bytes, scale, marlo::KeyboardSettings{});
    if (!result.Ok)
        return;
    // Whatever opened must save and open again to the same layout.
    if (marlo::FindUnstorableText(result.table, result.settings))
        return;
    const std::string saved = marlo::WriteLayout(result.table, result.settings);
    const marlo::LayoutReadResult again =
        marlo::ReadLayout(saved, scale, marlo::KeyboardSettings{});
    if (!again.Ok || !(again.table == result.table) || !(again.settings == result.settings))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadAndCheck(bytes);
    if (!bytes.starts_with(marlo::kUtf8ByteOrderMark)) {
        std::string withMark(marlo::kUtf8ByteOrderMark);
        withMark.append(bytes);
        ReadAndCheck(withMark);
    }
    return 0;
}
