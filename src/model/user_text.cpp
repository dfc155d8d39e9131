/*
 * Holds the installed catalogue lookups and fills numbered placeholders, the two steps the
 * header's Tr calls join. The text is translated first, then values go into the translated text,
 * so a translation may move them.
 */
#include "model/user_text.h"

#include <atomic>

namespace marlo {
namespace {

// Atomic function pointers, so a lookup reads them without a lock; each call loads its pointer
// once.
std::atomic<TranslateFunction> gTranslate{nullptr};
std::atomic<TranslatePluralFunction> gTranslatePlural{nullptr};

}  // namespace

// Each pointer is stored on its own; the pair is not swapped as one.
void SetTranslator(TranslateFunction translate, TranslatePluralFunction translatePlural) {
    gTranslate.store(translate);
    gTranslatePlural.store(translatePlural);
}

std::string FillPlaceholders(std::string_view text,
                             std::initializer_list<std::string_view> values) {
    std::string filled;
    filled.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only %1 to %9 qualify; %0 or a final % is copied as it is.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // "%2" with values {a, b} gives index 1, so b; "%3" with two values fails the next
            // test and stays as text.
            const size_t index = static_cast<size_t>(text[i + 1] - '1');
            if (index < values.size()) {
                filled += values.begin()[index];
                // Skips the digit so it is not copied after the value.
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

namespace user_text_detail {

std::string Translate(std::string_view text) {
    const TranslateFunction translate = gTranslate.load();
    // An empty text is never looked up: a catalogue answers "" with its own header.
    if (translate == nullptr || text.empty())
        return std::string(text);
    // A string_view need not end in a NUL, so a std::string copy supplies the C string.
    return translate(std::string(text).c_str());
}

std::string TranslatePlural(std::string_view singular, std::string_view plural,
                            unsigned long count) {
    const TranslatePluralFunction translate = gTranslatePlural.load();
    // Without a catalogue only a count of exactly 1 takes the singular; 0 takes the plural.
    if (translate == nullptr)
        return std::string(count == 1 ? singular : plural);
    return translate(std::string(singular).c_str(), std::string(plural).c_str(), count);
}

}  // namespace user_text_detail
}  // namespace marlo
