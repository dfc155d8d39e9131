#pragma once

#include <optional>
#include <string_view>

namespace marlo {

// Splits a byte buffer into lines the way layout files are read: CR LF and a lone LF both end a
// line, neither is part of it, and a last line without an end still counts.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : rest_(bytes) {}

    // The next line, or nothing at the end of the buffer.
    std::optional<std::string_view> Next();

    // 1-based number of the line Next returned last (0 before the first).
    int LineNumber() const { return lineNumber_; }

private:
    std::string_view rest_;
    int lineNumber_ = 0;
};

}  // namespace marlo
