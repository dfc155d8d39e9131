/*
 * Serialises a key table and keyboard settings into the text of a ".ckf" layout file, and checks
 * beforehand whether every text would read back unchanged. LineWriter accumulates "name=value"
 * lines, each ended by the layout line end. WriteLayout writes the settings block, then WriteKey's
 * 26 lines for each key in table order. Only at the end is the whole UTF-8 text either kept behind
 * a byte-order mark or narrowed to one byte per character. FindUnstorableText runs the same
 * per-text rules as CheckText, so callers can refuse a save before any bytes are produced.
 */
#include "files/layout_writer.h"

#include <cstdio>
#include <string_view>

#include "files/layout_format.h"
#include "files/layout_numbers.h"
#include "model/user_text.h"
#include "model/utf8.h"

namespace marlo {
namespace {

// Formats with a printf pattern; 16 bytes hold any 32-bit value in hexadecimal plus the
// terminator.
std::string Hex(uint32_t value, const char* format) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(value));
    return buffer;
}

// Bits outside kLayoutColourBits are dropped before printing, in upper-case hexadecimal without
// padding.
std::string ColourHex(uint32_t colour) {
    return Hex(colour & kLayoutColourBits, "%X");
}

// Builds the file text in memory; Text is read only once everything has been written.
class LineWriter {
public:
    void Line(std::string_view text) {
        out_ += text;
        out_ += kLayoutLineEnd;
    }
    void Setting(std::string_view name, std::string_view value) {
        out_ += name;
        out_ += '=';
        Line(value);
    }
    // Key lines carry their key's number in front of the setting name, as in "Key7 Label=...".
    void KeyField(int32_t index, std::string_view name, std::string_view value) {
        out_ += "Key";
        out_ += std::to_string(index);
        out_ += ' ';
        Setting(name, value);
    }
    const std::string& Text() const { return out_; }

private:
    std::string out_;
};

// Each key becomes the same 26 lines in this fixed order; the number comes from key.Index, not
// from the key's position in the table.
void WriteKey(LineWriter& w, const KeyInfo& key) {
    const int32_t i = key.Index;
    const LogFont& font = key.Font;
    w.KeyField(i, "Index", std::to_string(key.Index));
    w.KeyField(i, "Label", key.Label);
    w.KeyField(i, "Label Align", key.LabelAlign);
    w.KeyField(i, "Fill Color", ColourHex(key.FillColor));
    w.KeyField(i, "Font Color", ColourHex(key.FontColor));
    w.KeyField(i, "lfCharSet", std::to_string(font.lfCharSet));
    w.KeyField(i, "lfFaceName", font.lfFaceName);
    w.KeyField(i, "lfHeight", std::to_string(font.lfHeight));
    w.KeyField(i, "lfItalic", std::to_string(font.lfItalic));
    w.KeyField(i, "lfOrientation", std::to_string(font.lfOrientation));
    w.KeyField(i, "lfStrikeOut", std::to_string(font.lfStrikeOut));
    w.KeyField(i, "lfUnderline", std::to_string(font.lfUnderline));
    w.KeyField(i, "lfWeight", std::to_string(font.lfWeight));
    w.KeyField(i, "Border Color", ColourHex(key.BorderColor));
    w.KeyField(i, "Border thickness", std::to_string(key.BorderThickness));
    w.KeyField(i, "Round corner radius", std::to_string(key.RoundCornerRadius));
    w.KeyField(i, "Image", key.Image);
    w.KeyField(i, "X", std::to_string(key.X));
    w.KeyField(i, "Y", std::to_string(key.Y));
    w.KeyField(i, "Width", std::to_string(key.Width));
    w.KeyField(i, "Height", std::to_string(key.Height));
    w.KeyField(i, "KeycodeName", key.KeycodeName);
    // "%02X" pads to at least two upper-case digits, so 5 becomes "05" and 0xAB becomes "AB".
    w.KeyField(i, "Modify", Hex(key.Modify, "%02X"));
    w.KeyField(i, "Keycode", Hex(key.Keycode, "%02X"));
    w.KeyField(i, "BeepPitch", std::to_string(key.BeepPitch));
    w.KeyField(i, "BeepDuration", std::to_string(key.BeepDuration));
}

// Returns a sentence naming what and the first rule broken, checked in this order: empty, line
// break, invalid UTF-8.
std::optional<std::string> CheckText(std::string_view text, const std::string& what,
                                     bool mayBeEmpty = true) {
    // The reader refuses an empty value on these lines, so such a file could not be opened again.
    if (!mayBeEmpty && text.empty())
        return Tr("%1 is empty, which a layout file cannot store", what);
    // A line ends at LF, so a text may not hold one (nor CR LF). A lone CR stays inside the line
    // and comes back as it was, also at the end of a text (the reader drops one CR before LF).
    if (text.find('\n') != std::string_view::npos)
        return Tr("%1 holds a line break, which a layout file cannot store", what);
    // Only checked after the line-break test, so a text with both problems reports the line break.
    if (!IsValidUtf8(text))
        return Tr("%1 is not valid UTF-8", what);
    return std::nullopt;
}

}  // namespace

// The settings go out in SettingNames order, with the background colour masked like the key
// colours.
std::string WriteLayout(const KeyTable& table, const KeyboardSettings& settings) {
    LineWriter w;
    w.Line(kLayoutHeader);
    w.Setting(SettingNames[0], std::to_string(settings.TouchDelay));
    w.Setting(SettingNames[1], std::to_string(settings.TouchSensitivity));
    w.Setting(SettingNames[2], settings.BackgroundImage);
    w.Setting(SettingNames[3], ColourHex(settings.BackgroundColor));
    w.Setting(SettingNames[4], std::to_string(settings.ShowGrid));
    w.Line(kKeySectionHeader);
    for (const KeyInfo& key : table.Keys)
        WriteKey(w, key);

    const std::string& utf8 = w.Text();
    // A single character above U+00FF switches the whole file to UTF-8; otherwise, for example,
    // "é" is stored as the single byte 0xE9.
    if (HasCharacterBeyondLatin1(utf8))
        return std::string(kUtf8ByteOrderMark) + utf8;
    return Utf8ToLatin1(utf8);
}

// Checks the background image first, then each key in table order, and stops at the first problem
// found.
std::optional<std::string> FindUnstorableText(const KeyTable& table,
                                              const KeyboardSettings& settings) {
    if (auto problem = CheckText(settings.BackgroundImage, SettingNames[2]))
        return problem;
    for (const KeyInfo& key : table.Keys) {
        // The prefix makes messages name the same line as the file, as in "Key12 Label".
        const std::string prefix = "Key" + std::to_string(key.Index) + " ";
        const struct {
            std::string_view text;
            const char* name;
            bool mayBeEmpty;
        } texts[] = {
            {key.Label, "Label", true},
            {key.LabelAlign, "Label Align", false},
            {key.Font.lfFaceName, "lfFaceName", false},
            {key.Image, "Image", true},
            {key.KeycodeName, "KeycodeName", true},
        };
        // The alignment and face name are the only texts that must not be empty.
        for (const auto& [text, name, mayBeEmpty] : texts) {
            if (auto problem = CheckText(text, prefix + name, mayBeEmpty))
                return problem;
        }
    }
    return std::nullopt;
}

}  // namespace marlo
