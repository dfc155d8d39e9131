/*
 * Provides a colour row whose choice list is a fixed 18-colour palette followed by one custom
 * entry. The label and value arrays are built once in a function-local static and passed to
 * wxSystemColourProperty, together with a choices cache that all rows share. GetColour maps a
 * choice index to the palette's RGB bytes. DoTranslateVal reduces the base class's combined value
 * to a bare wxColour variant, so the row's value stays a wxColour.
 */
#include "properties/palette_colour_property.h"

#include <array>
#include <string>

#include "model/user_text.h"
#include "properties/grid_rows.h"

namespace marlo {
namespace {

// One palette colour: its label, marked for translation but not yet translated, and its red, green
// and blue bytes.
struct PaletteEntry {
    const char* Label;
    unsigned char R, G, B;
};

// An entry's index in this array is its choice value, and GetColour looks colours up by that same
// index, so the order here is also the order shown.
constexpr std::array<PaletteEntry, 18> kPalette = {{
    {TrNoop("Black"), 0, 0, 0},
    {TrNoop("White"), 255, 255, 255},
    {TrNoop("Light Gray"), 211, 211, 211},
    {TrNoop("Silver"), 192, 192, 192},
    {TrNoop("Gray"), 128, 128, 128},
    {TrNoop("Maroon"), 128, 0, 0},
    {TrNoop("Red"), 255, 0, 0},
    {TrNoop("Orange"), 255, 165, 0},
    {TrNoop("Yellow"), 255, 255, 0},
    {TrNoop("Olive"), 128, 128, 0},
    {TrNoop("Lime"), 0, 255, 0},
    {TrNoop("Green"), 0, 128, 0},
    {TrNoop("Teal"), 0, 128, 128},
    {TrNoop("Aqua"), 0, 255, 255},
    {TrNoop("Navy"), 0, 0, 128},
    {TrNoop("Blue"), 0, 0, 255},
    {TrNoop("Purple"), 128, 0, 128},
    {TrNoop("Fuchsia"), 255, 0, 255},
}};

// The choice list wants null-terminated label and value arrays; the custom entry comes last. The
// labels are translated once, when the first colour row is made.
struct PaletteChoices {
    // The translated strings that Labels points into; both live in the same static object, so the
    // pointers stay valid as long as the strings do.
    std::array<std::string, kPalette.size() + 1> Texts;
    // Holds one more slot than Texts for the terminating nullptr.
    std::array<const char*, kPalette.size() + 2> Labels{};
    std::array<long, kPalette.size() + 1> Values{};

    PaletteChoices() {
        for (size_t i = 0; i < kPalette.size(); ++i) {
            Texts[i] = Tr(kPalette[i].Label);
            Labels[i] = Texts[i].c_str();
            Values[i] = static_cast<long>(i);
        }
        // The custom entry goes after the palette and takes wxPG_COLOUR_CUSTOM as its value
        // instead of an index.
        Texts[kPalette.size()] = Tr(kMoreColorCaption);
        Labels[kPalette.size()] = Texts[kPalette.size()].c_str();
        Values[kPalette.size()] = wxPG_COLOUR_CUSTOM;
        Labels[kPalette.size() + 1] = nullptr;
    }
};

const PaletteChoices& Choices() {
    // Built on the first call and reused afterwards, so every row receives the same arrays.
    static const PaletteChoices choices;
    return choices;
}

// Passed to every palette row as the base class's choices cache.
wxPGChoices gPaletteChoicesCache;

}  // namespace

PaletteColourProperty::PaletteColourProperty(const wxString& label, const wxColour& value)
    : wxSystemColourProperty(label, wxPG_LABEL, Choices().Labels.data(), Choices().Values.data(),
                             &gPaletteChoicesCache, value) {
    // With this flag, the base class passes its choice values through DoTranslateVal below.
    m_flags |= wxPG_PROP_TRANSLATE_CUSTOM;
    // Store a plain wxColour, so readers of the row get the colour itself.
    wxVariant variant;
    // An invalid colour makes the row start as white.
    variant << (value.IsOk() ? value : *wxWHITE);
    m_value = variant;
    // Lets the base class react to the value just stored.
    OnSetValue();
}

wxColour PaletteColourProperty::GetColour(int index) const {
    // An index outside the palette, including the custom entry's position 18, gives an invalid
    // wxColour.
    if (index < 0 || static_cast<size_t>(index) >= kPalette.size())
        return wxColour();
    const PaletteEntry& entry = kPalette[static_cast<size_t>(index)];
    return wxColour(entry.R, entry.G, entry.B);
}

wxVariant PaletteColourProperty::DoTranslateVal(wxColourPropertyValue& v) const {
    wxVariant variant;
    // Only the colour is kept; any choice index held in v is dropped.
    variant << v.m_colour;
    return variant;
}

}  // namespace marlo
