/*
 * Picks the first dropped path ending in ".ckf" in any case, with a name character before it.
 */
#include "app/dropped_files.h"

#include <cctype>

namespace marlo {

std::optional<std::string> PickDroppedLayout(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Five characters are the least that holds a name character plus the extension.
        if (path.size() < 5)
            continue;
        std::string ext = path.substr(path.size() - 4);
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const char before = path[path.size() - 5];
        // A path like "/dir/.ckf" is skipped, since a slash comes before the extension.
        if (ext == ".ckf" && before != '/')
            return path;
    }
    return std::nullopt;
}

}  // namespace marlo
