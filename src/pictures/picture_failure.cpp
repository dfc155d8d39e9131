#include "pictures/picture_failure.h"

#include <array>
#include <optional>
#include <vector>

namespace marlo {
namespace {

using namespace picture_failure;

constexpr std::array<const char*, 14> kReasons = {
    kNotRegular,           kUnknownFormat,     kDamagedHeader,      kIconEntryOutside,
    kTooManyPixels,        kNotDecoded,        kDamagedPng,         kPngTooLarge,
    kDecoderMissing,       kDecoderNotStarted, kDecoderGaveNothing, kDecoderTookTooLong,
    kDecoderNeededTooMuch, kDecoderCrashed};

// The values that fill the reason's %1 and %2 to give the text, or nothing when the reason does
// not give it. A value runs up to the first place where the rest of the reason follows, or to the
// end when the rest is the reason's last words.
std::optional<std::vector<std::string_view>> ValuesOf(std::string_view reason,
                                                      std::string_view text) {
    std::vector<std::string_view> values;
    size_t at = 0;
    while (!reason.empty()) {
        const size_t mark = reason.find('%');
        const bool placeholder = mark != std::string_view::npos && mark + 1 < reason.size() &&
                                 (reason[mark + 1] == '1' || reason[mark + 1] == '2');
        const std::string_view words = reason.substr(0, placeholder ? mark : reason.size());
        if (text.substr(at, words.size()) != words)
            return std::nullopt;
        at += words.size();
        if (!placeholder)
            return at == text.size() ? std::optional(values) : std::nullopt;
        reason.remove_prefix(mark + 2);
        const size_t next = reason.find('%');
        const std::string_view following = reason.substr(0, next);
        size_t end = 0;
        if (next == std::string_view::npos) {
            if (text.size() < at + following.size() || !text.ends_with(following))
                return std::nullopt;
            end = text.size() - following.size();
        } else {
            end = text.find(following, at);
            if (end == std::string_view::npos)
                return std::nullopt;
        }
        values.push_back(text.substr(at, end - at));
        at = end;
    }
    return at == text.size() ? std::optional(values) : std::nullopt;
}

}  // namespace

std::string TranslatePictureFailure(std::string_view english) {
    for (const char* reason : kReasons) {
        const auto values = ValuesOf(reason, english);
        if (!values)
            continue;
        const std::string_view first = values->size() > 0 ? (*values)[0] : std::string_view{};
        const std::string_view second = values->size() > 1 ? (*values)[1] : std::string_view{};
        return FillPlaceholders(Tr(reason), {first, second});
    }
    return std::string(english);
}

}  // namespace marlo
