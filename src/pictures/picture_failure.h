#pragma once

// Why a picture is not shown, in the words of the picture code. The picture decoder program has
// no catalogue, so a reason is written in English wherever it is made, and travels so through the
// decoder's pipe and the picture code; TranslatePictureFailure puts it into the user's language
// where it is shown. %1 and %2 are the values named beside each text.

#include <string>
#include <string_view>

#include "model/user_text.h"

namespace marlo {
namespace picture_failure {

inline constexpr const char* kNotRegular = TrNoop("not a regular file");
inline constexpr const char* kUnknownFormat = TrNoop("not a picture format this program reads");
inline constexpr const char* kDamagedHeader = TrNoop("its header is damaged or cut short");
inline constexpr const char* kIconEntryOutside =
    TrNoop("an entry of the icon lies outside the file");
// Translators: %1 x %2 is the picture's width and height.
inline constexpr const char* kTooManyPixels =
    TrNoop("%1 x %2 pixels is more than the 64 million a picture may have");
inline constexpr const char* kNotDecoded = TrNoop("the picture cannot be decoded");
// Translators: %1 is what the PNG library found, in its own words.
inline constexpr const char* kDamagedPng = TrNoop("the PNG is damaged: %1");
inline constexpr const char* kPngTooLarge = TrNoop("the PNG is larger than a picture may be");
// Translators: %1 is the system's reason.
inline constexpr const char* kDecoderMissing = TrNoop("the picture decoder is missing: %1");
// Translators: %1 is the system's reason.
inline constexpr const char* kDecoderNotStarted =
    TrNoop("the picture decoder cannot be started: %1");
inline constexpr const char* kDecoderGaveNothing = TrNoop("the picture decoder gave no picture");
// Translators: %1 is a number of seconds, such as 3.5.
inline constexpr const char* kDecoderTookTooLong =
    TrNoop("the picture decoder took longer than %1 seconds");
// Translators: %1 is a number of megabytes.
inline constexpr const char* kDecoderNeededTooMuch =
    TrNoop("the picture decoder needed more than %1 MB of memory");
// Translators: %1 is the system's name of the signal, such as "Segmentation fault".
inline constexpr const char* kDecoderCrashed = TrNoop("the picture decoder crashed (%1)");

// The text with "%1" and "%2" replaced by the values. The picture code makes its reasons with this
// rather than the catalogue's FillPlaceholders, which the decoder program does not link.
inline std::string Fill(std::string_view text, std::string_view first,
                        std::string_view second = {}) {
    std::string filled;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            filled += text[i + 1] == '1' ? first : second;
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace picture_failure

// A reason from the picture code in the user's language: the text it was made from, translated,
// with the same values. A text made elsewhere (a picture library's own message) stays as it is.
std::string TranslatePictureFailure(std::string_view english);

}  // namespace marlo
