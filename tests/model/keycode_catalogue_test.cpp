/*
 * Pins down the two keycode tables. KeycodeCatalogue has 141 entries with shortcut key at position
 * 0, and ComboKeyTable has 106 entries for keys allowed after modifiers. The tests fix the sizes,
 * the uniqueness of names and codes, set positions, what the combination table leaves out, and the
 * lookups CatalogueName, CatalogueCode and CombinationText.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/keycode_catalogue.h"

namespace marlo {
namespace {

TEST(KeycodeCatalogue, TablesHaveTheirSizesAndUniqueNamesAndCodes) {
    const auto catalogue = KeycodeCatalogue();
    const auto combo = ComboKeyTable();
    ASSERT_EQ(catalogue.size(), 141u);
    ASSERT_EQ(combo.size(), 106u);

    // Putting names and codes into sets exposes duplicates: a set smaller than 141 would mean a
    // repeated entry.
    std::set<std::string_view> names;
    std::set<uint8_t> codes;
    for (const KeycodeEntry& e : catalogue) {
        names.insert(e.Name);
        codes.insert(e.Code);
    }
    EXPECT_EQ(names.size(), 141u);
    EXPECT_EQ(codes.size(), 141u);

    EXPECT_EQ(catalogue.front().Name, "shortcut key");
    EXPECT_EQ(catalogue.back().Name, "KR(K151)");
    EXPECT_EQ(combo.front().Name, "a");
    EXPECT_EQ(combo.front().Code, 0x04);
    EXPECT_EQ(combo.back().Name, "KR(K151)");
    EXPECT_EQ(combo.back().Code, 0x90);
}

TEST(KeycodeCatalogue, PositionsHoldTheirNamedKeys) {
    struct Case {
        size_t position;
        const char* name;
        uint8_t code;
    };
    const Case cases[] = {
        {1, "a", 0x04},
        {26, "z", 0x1D},
        {27, "A", 0x94},
        {52, "Z", 0xAD},
        {53, "1!", 0x1E},
        {62, "0)", 0x27},
        {63, "Enter", 0x28},
        {72, "\\|", 0x31},
        {73, ";:", 0x33},
        {74, "'\"", 0x34},
        {75, "`~", 0x35},
        {78, "/?", 0x38},
        {79, "F1", 0x3A},
        {90, "F12", 0x45},
        {91, "Caps", 0x39},
        {105, "Up", 0x52},
        {106, "Ctrl_L", 0xE0},
        {113, "Win_R", 0xE7},
        {114, "(/)", 0x54},
        {119, "(1)", 0x59},
        {128, "(0)", 0x62},
        {129, "(Del)", 0x63},
        {130, "App", 0x65},
        {131, "K14", 0x89},
        {136, "N-CHG(K131)", 0x8B},
        {140, "KR(K151)", 0x90},
    };
    const auto catalogue = KeycodeCatalogue();
    // Each case ties one position to both its name and its code. Codes need not rise with
    // position: Caps (0x39) comes after F12 (0x45).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(catalogue[c.position].Name, c.name);
        EXPECT_EQ(catalogue[c.position].Code, c.code);
    }
}

TEST(KeycodeCatalogue, ComboTableLeavesOutPseudoKeyCapitalsAndModifiers) {
    std::set<std::string_view> combo;
    for (const KeycodeEntry& e : ComboKeyTable())
        combo.insert(e.Name);
    for (const char* absent : {"shortcut key", "A", "Z", "Ctrl_L", "Win_R"}) {
        EXPECT_EQ(combo.count(absent), 0u) << absent;
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        const std::string name(1, c);
        EXPECT_EQ(combo.count(name), 1u) << name;
        uint8_t comboCode = 0;
        // The last entry with this name supplies the code; with unique names there is only one.
        for (const KeycodeEntry& e : ComboKeyTable()) {
            if (e.Name == name)
                comboCode = e.Code;
        }
        EXPECT_EQ(comboCode, CatalogueCode(name)) << name;
    }
}

TEST(KeycodeCatalogue, Conversions) {
    EXPECT_EQ(CatalogueName(0x00), "shortcut key");
    EXPECT_EQ(CatalogueName(0x32), "K42");
    EXPECT_EQ(CatalogueName(0x94), "A");
    EXPECT_EQ(CatalogueName(0x66), "");

    EXPECT_EQ(CatalogueCode("Del"), 0x4C);
    // Lookup by name is exact, so case and leading spaces matter. A miss, the empty name and
    // shortcut key all give 0, the code whose name is shortcut key.
    EXPECT_EQ(CatalogueCode("del"), 0);
    EXPECT_EQ(CatalogueCode("shortcut key"), 0);
    EXPECT_EQ(CatalogueCode(""), 0);
    EXPECT_EQ(CatalogueCode(" F1"), 0);
    EXPECT_EQ(CatalogueCode("F1"), 0x3A);

    struct Case {
        uint8_t modifiers;
        uint8_t code;
        const char* text;
    };
    const Case cases[] = {
        {0x05, 0x04, "Alt+Ctrl+a"},
        {0x0F, 0x3A, "Win+Alt+Shift+Ctrl+F1"},
        {0x02, 0x94, "Shift+"},  // capital letters are not combination keys
        {0x01, 0xE0, "Ctrl+"},   // nor are the modifier keys
        {0x08, 0x66, "Win+"},    // no table has 0x66
        {0x00, 0x3E, "F5"},
        {0xF3, 0x3E, "Shift+Ctrl+F5"},  // the high bits are ignored
        {0x0F, 0x45, "Win+Alt+Shift+Ctrl+F12"},
    };
    // Set modifiers are written in Win, Alt, Shift, Ctrl order, then the combination name. A code
    // outside the combination table leaves just the modifiers and a trailing plus, and bits above
    // 0x0F are dropped.
    for (const Case& c : cases)
        EXPECT_EQ(CombinationText(c.modifiers, c.code), c.text);
}

}  // namespace
}  // namespace marlo
