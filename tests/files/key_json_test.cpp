/*
 * Tests the JSON text for a single key. KeyToJsonText writes a slot and a KeyInfo as one line, and
 * KeyFromJsonText parses it back against a Scale. It yields nullopt for any text that is not
 * exactly one valid key object.
 */
#include <gtest/gtest.h>

#include "files/layout_json.h"
#include "model/geometry.h"

namespace marlo {
namespace {

// Both the reset table and the parse use this one scale, so the rectangle set in SampleKey
// compares equal after the round trip.
const Scale kUnit = ComputeScale(1150, 698);

KeyInfo SampleKey() {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    // A copy of slot 6 after reset, so every field not set below keeps its reset value.
    KeyInfo key = table[6];
    key.Label = "\xE6\x94\xB6\xE9\x93\xB6";  // 收银
    key.LabelAlign = "TopRight";
    key.FillColor = 0x00FF8040;
    key.Font.lfFaceName = "DejaVu Sans";
    key.Font.lfWeight = 700;
    key.Image = "/tmp/tea.png";
    key.KeycodeName = "Alt+F4";
    key.Modify = 0x04;
    key.Keycode = 0x3D;
    key.BeepPitch = 8;
    SetKeyRect(key, kUnit, 20, 30, 15, 10);
    return key;
}

TEST(KeyJson, OneKeyRoundTripsOnOneLine) {
    const KeyInfo key = SampleKey();
    const std::string text = KeyToJsonText(6, key);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Only the start of the text is checked: the slot comes first, followed by the key's Index and
    // its Label.
    EXPECT_EQ(text.rfind("{\"slot\":6,\"Index\":7,\"Label\":", 0), 0u) << text;
    const std::optional<KeyInfo> back = KeyFromJsonText(text, kUnit);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, key);
}

TEST(KeyJson, AnythingButOneValidKeyObjectIsRefused) {
    const char* texts[] = {
        "",
        "Tea",
        "[]",
        "42",
        "{\"X\":1}",                                 // no slot
        "{\"slot\":60}",                             // no such slot
        "{\"slot\":1,\"Width\":\"wide\"}",           // wrong type
        "{\"slot\":1,\"Colour\":5}",                 // unknown field
        "{\"slot\":1,\"Font\":{\"lfFaceName\":7}}",  // bad font
        "{\"slot\":1} {\"slot\":2}",                 // two values
        "{\"settings\":{},\"keys\":[]}",             // a whole layout
    };
    for (const char* text : texts) {
        // All cases share one expectation, so the trace puts the failing text into the message.
        SCOPED_TRACE(text);
        EXPECT_EQ(KeyFromJsonText(text, kUnit), std::nullopt);
    }
}

}  // namespace
}  // namespace marlo
