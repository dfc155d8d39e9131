/*
 * Builds the text lines of LayoutDifferences: each field of two layouts is turned into text, and
 * Differences keeps a "name: old -> new" line only where the two texts differ. The settings are
 * compared first, then every slot from 0 to kSlotCount - 1 in the same field order, with
 * CompareFonts adding the font's fields under the key's name, so the lines always come out in a
 * fixed order. Texts go through Quoted, colours through ColourText, and the modifier and keycode
 * bytes through HexByte, before they are compared.
 */
#include "cli/layout_diff.h"

#include <cstdio>

namespace marlo {
namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string ColourText(Colour c) {
    char text[16];
    // At least six upper-case hex digits, zero-padded: 0x00FF80 prints as "00FF80". The buffer
    // holds the eight digits a 32-bit unsigned value can need.
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
    return text;
}

std::string HexByte(unsigned value) {
    char text[8];
    // 5 prints as "0x05" and 0xA4 as "0xA4".
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

class Differences {
public:
    void Add(const std::string& name, const std::string& a, const std::string& b) {
        // Values are compared by how they print, not by their type: any two values whose texts
        // match count as equal and add no line.
        if (a != b)
            lines.push_back(name + ": " + a + " -> " + b);
    }
    template <typename T>
    void Number(const std::string& name, T a, T b) {
        // std::to_string picks its overload from T, so T must be an integer or floating type that
        // it accepts.
        Add(name, std::to_string(a), std::to_string(b));
    }
    std::vector<std::string> lines;
};

void CompareFonts(Differences& d, const std::string& key, const LogFont& a, const LogFont& b) {
    // The prefix ends with a space, giving names such as "Key2 Font lfHeight".
    const std::string f = key + " Font ";
    d.Number(f + "lfHeight", a.lfHeight, b.lfHeight);
    d.Number(f + "lfWidth", a.lfWidth, b.lfWidth);
    d.Number(f + "lfEscapement", a.lfEscapement, b.lfEscapement);
    d.Number(f + "lfOrientation", a.lfOrientation, b.lfOrientation);
    d.Number(f + "lfWeight", a.lfWeight, b.lfWeight);
    // These fields are widened to int before printing, so they show as numbers, e.g. "Key1 Font
    // lfItalic: 1 -> 0".
    d.Number<int>(f + "lfItalic", a.lfItalic, b.lfItalic);
    d.Number<int>(f + "lfUnderline", a.lfUnderline, b.lfUnderline);
    d.Number<int>(f + "lfStrikeOut", a.lfStrikeOut, b.lfStrikeOut);
    d.Number<int>(f + "lfCharSet", a.lfCharSet, b.lfCharSet);
    d.Number<int>(f + "lfOutPrecision", a.lfOutPrecision, b.lfOutPrecision);
    d.Number<int>(f + "lfClipPrecision", a.lfClipPrecision, b.lfClipPrecision);
    d.Number<int>(f + "lfQuality", a.lfQuality, b.lfQuality);
    d.Number<int>(f + "lfPitchAndFamily", a.lfPitchAndFamily, b.lfPitchAndFamily);
    d.Add(f + "lfFaceName", Quoted(a.lfFaceName), Quoted(b.lfFaceName));
}

}  // namespace

std::vector<std::string> LayoutDifferences(const KeyTable& a, const KeyboardSettings& as,
                                           const KeyTable& b, const KeyboardSettings& bs) {
    Differences d;
    d.Number("TouchDelay", as.TouchDelay, bs.TouchDelay);
    d.Number("TouchSensitivity", as.TouchSensitivity, bs.TouchSensitivity);
    d.Add("BackgroundImage", Quoted(as.BackgroundImage), Quoted(bs.BackgroundImage));
    d.Add("BackgroundColor", ColourText(as.BackgroundColor), ColourText(bs.BackgroundColor));
    d.Number("ShowGrid", as.ShowGrid, bs.ShowGrid);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyInfo& x = a[slot];
        const KeyInfo& y = b[slot];
        // Names count from 1: slot 0 is "Key1" and slot 4 is "Key5". This uses the slot, not the
        // key's Index field, which is compared on its own line.
        const std::string key = "Key" + std::to_string(slot + 1);
        d.Number(key + " Index", x.Index, y.Index);
        d.Number(key + " X", x.X, y.X);
        d.Number(key + " Y", x.Y, y.Y);
        d.Number(key + " Width", x.Width, y.Width);
        d.Number(key + " Height", x.Height, y.Height);
        d.Add(key + " Label", Quoted(x.Label), Quoted(y.Label));
        d.Add(key + " LabelAlign", Quoted(x.LabelAlign), Quoted(y.LabelAlign));
        d.Add(key + " FillColor", ColourText(x.FillColor), ColourText(y.FillColor));
        d.Add(key + " FontColor", ColourText(x.FontColor), ColourText(y.FontColor));
        d.Add(key + " BorderColor", ColourText(x.BorderColor), ColourText(y.BorderColor));
        d.Number(key + " BorderThickness", x.BorderThickness, y.BorderThickness);
        d.Number(key + " RoundCornerRadius", x.RoundCornerRadius, y.RoundCornerRadius);
        d.Add(key + " Image", Quoted(x.Image), Quoted(y.Image));
        CompareFonts(d, key, x.Font, y.Font);
        d.Add(key + " KeycodeName", Quoted(x.KeycodeName), Quoted(y.KeycodeName));
        // The modifier and keycode are shown as hex bytes, e.g. "Key1 Keycode: 0x04 -> 0x05".
        d.Add(key + " Modify", HexByte(x.Modify), HexByte(y.Modify));
        d.Add(key + " Keycode", HexByte(x.Keycode), HexByte(y.Keycode));
        d.Number(key + " BeepPitch", x.BeepPitch, y.BeepPitch);
        d.Number(key + " BeepDuration", x.BeepDuration, y.BeepDuration);
    }
    return d.lines;
}

}  // namespace marlo
