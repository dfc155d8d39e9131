/*
 * Gives command-line commands a fixed scale and log lines without their endings.
 */
#include "cli/tool_text.h"

#include "model/scale.h"

namespace marlo {

const Scale& UnitScale() {
    static const Scale scale = ComputeScale(1150, 698);
    return scale;
}

std::string Plain(const std::string& logLine) {
    std::string text = logLine;
    // Trailing spaces go too; a line of only these characters becomes empty.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

}  // namespace marlo
