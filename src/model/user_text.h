#pragma once

// Texts the user reads (log lines, messages, dialog and menu texts, the command-line tool's
// messages) are written through these calls, so that xgettext can collect them into the
// catalogue template (scripts/update-catalogue) and a translator can replace them at run time.
//
//   Tr("Save File Success!")                      a text translated where it is used
//   Tr("cannot read \"%1\": %2", path, reason)    with values: %1 to %9 are filled in after
//                                                 translation, so a translation may reorder them
//   TrLine("Open File Fail!")                     a log line: the text, then "\r\n"
//   TrPlural("%1 difference", "%1 differences", n, n)   the form the count asks for
//   TrNoop("Touch delay")                         marks a text in a table; Tr(it) where it is used
//
// Texts that programs read back (layout file keys, JSON names, reports, `marlo show` and diff
// lines, completion words) are not written through these calls and never change.
//
// Until a translator is installed every call gives the English text unchanged. The name `_` is
// left to the toolkit, which defines it for its own catalogues.

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace marlo {

// Looks a text up in the catalogue: the translation, or the text itself when there is none.
using TranslateFunction = std::string (*)(const char* text);
// The form of singular/plural that the count asks for in the catalogue's language.
using TranslatePluralFunction = std::string (*)(const char* singular, const char* plural,
                                                unsigned long count);

// Points every later Tr and TrPlural at a catalogue; nullptr restores the English texts. Set once
// at start-up, before other threads run.
void SetTranslator(TranslateFunction translate, TranslatePluralFunction translatePlural);

// For xgettext: marks a text that is translated later, where it is used.
constexpr const char* TrNoop(const char* text) {
    return text;
}

// The text with %1 to %9 replaced by values[0] to values[8]. A "%" not followed by the digit of a
// given value stays as it is, so "print at 100 %" needs no escape.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

namespace user_text_detail {

std::string Translate(std::string_view text);
std::string TranslatePlural(std::string_view singular, std::string_view plural,
                            unsigned long count);

inline std::string_view Value(std::string_view text) {
    return text;
}
// Counts and sizes fill a placeholder as decimal numbers; a char or bool is not a count.
template <typename T>
concept Count = std::integral<T> && !std::same_as<T, char> && !std::same_as<T, bool>;

template <Count Number>
std::string Value(Number number) {
    return std::to_string(number);
}

}  // namespace user_text_detail

inline std::string Tr(std::string_view text) {
    return user_text_detail::Translate(text);
}

template <typename... Values>
std::string Tr(std::string_view text, const Values&... values) {
    return FillPlaceholders(user_text_detail::Translate(text),
                            {std::string_view(user_text_detail::Value(values))...});
}

// A log line: the translated text with the log's line ending added, so the catalogue holds the
// text alone.
template <typename... Values>
std::string TrLine(std::string_view text, const Values&... values) {
    return Tr(text, values...) + "\r\n";
}

template <typename... Values>
std::string TrPlural(std::string_view singular, std::string_view plural, unsigned long count,
                     const Values&... values) {
    return FillPlaceholders(user_text_detail::TranslatePlural(singular, plural, count),
                            {std::string_view(user_text_detail::Value(values))...});
}

}  // namespace marlo
