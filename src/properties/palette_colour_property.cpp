#include "properties/palette_colour_property.h"

#include <array>

#include "properties/grid_rows.h"

namespace marlo {
namespace {

struct PaletteEntry {
    const char* Label;
    unsigned char R, G, B;
};

constexpr std::array<PaletteEntry, 18> kPalette = {{
    {"Black", 0, 0, 0},
    {"White", 255, 255, 255},
    {"Light Gray", 211, 211, 211},
    {"Silver", 192, 192, 192},
    {"Gray", 128, 128, 128},
    {"Maroon", 128, 0, 0},
    {"Red", 255, 0, 0},
    {"Orange", 255, 165, 0},
    {"Yellow", 255, 255, 0},
    {"Olive", 128, 128, 0},
    {"Lime", 0, 255, 0},
    {"Green", 0, 128, 0},
    {"Teal", 0, 128, 128},
    {"Aqua", 0, 255, 255},
    {"Navy", 0, 0, 128},
    {"Blue", 0, 0, 255},
    {"Purple", 128, 0, 128},
    {"Fuchsia", 255, 0, 255},
}};

// The choice list wants null-terminated label and value arrays; the custom entry comes last.
struct PaletteChoices {
    std::array<const char*, kPalette.size() + 2> Labels{};
    std::array<long, kPalette.size() + 1> Values{};

    PaletteChoices() {
        for (size_t i = 0; i < kPalette.size(); ++i) {
            Labels[i] = kPalette[i].Label;
            Values[i] = static_cast<long>(i);
        }
        Labels[kPalette.size()] = kMoreColorCaption.data();
        Values[kPalette.size()] = wxPG_COLOUR_CUSTOM;
        Labels[kPalette.size() + 1] = nullptr;
    }
};

const PaletteChoices& Choices() {
    static const PaletteChoices choices;
    return choices;
}

wxPGChoices gPaletteChoicesCache;

}  // namespace

PaletteColourProperty::PaletteColourProperty(const wxString& label, const wxColour& value)
    : wxSystemColourProperty(label, wxPG_LABEL, Choices().Labels.data(), Choices().Values.data(),
                             &gPaletteChoicesCache, value) {
    m_flags |= wxPG_PROP_TRANSLATE_CUSTOM;
    // Store a plain wxColour, so readers of the row get the colour itself.
    wxVariant variant;
    variant << (value.IsOk() ? value : *wxWHITE);
    m_value = variant;
    OnSetValue();
}

wxColour PaletteColourProperty::GetColour(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= kPalette.size())
        return wxColour();
    const PaletteEntry& entry = kPalette[static_cast<size_t>(index)];
    return wxColour(entry.R, entry.G, entry.B);
}

wxVariant PaletteColourProperty::DoTranslateVal(wxColourPropertyValue& v) const {
    wxVariant variant;
    variant << v.m_colour;
    return variant;
}

}  // namespace marlo
