/*
 * Returns a buffer's lines one at a time, counting them as it goes.
 */
#include "files/line_reader.h"

namespace marlo {

std::optional<std::string_view> LineReader::Next() {
    if (rest_.empty())
        return std::nullopt;
    ++lineNumber_;
    const size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    // A CR is dropped only when an LF follows it, so a final line ending in a lone CR keeps it.
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

}  // namespace marlo
