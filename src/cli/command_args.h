#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace marlo {

// One command's arguments after parsing against the command table: the positional arguments in
// order and every option given, by its name ("--json"), with its values in order.
struct CommandArgs {
    std::vector<std::string> Positional;
    std::map<std::string, std::vector<std::string>> Options;

    bool Has(const std::string& option) const { return Options.count(option) != 0; }
    // The last value given for the option, or nothing.
    std::optional<std::string> Value(const std::string& option) const {
        const auto found = Options.find(option);
        if (found == Options.end() || found->second.empty())
            return std::nullopt;
        return found->second.back();
    }
    std::vector<std::string> Values(const std::string& option) const {
        const auto found = Options.find(option);
        return found == Options.end() ? std::vector<std::string>() : found->second;
    }
};

}  // namespace marlo
