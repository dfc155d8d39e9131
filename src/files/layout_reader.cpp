#include "files/layout_reader.h"

#include "files/layout_format.h"
#include "files/layout_numbers.h"
#include "files/line_reader.h"
#include "model/geometry.h"
#include "model/keycode_catalogue.h"
#include "model/user_text.h"
#include "model/utf8.h"

namespace marlo {
namespace {

// Takes the file's lines in their fixed order. Once the file has ended every further field is
// skipped and keeps its value; a failure stops everything and is recorded in the result.
class LayoutParser {
public:
    LayoutParser(std::string_view bytes, bool utf8, LayoutReadResult& result)
        : lines_(bytes), utf8_(utf8), result_(result) {}

    bool Ended() const { return ended_; }

    // The next line, or nothing at the end of the file or on a failure (Failed tells which).
    std::optional<std::string_view> NextLine() {
        if (ended_ || failed_)
            return std::nullopt;
        const auto line = lines_.Next();
        if (!line) {
            ended_ = true;
            return std::nullopt;
        }
        if (line->size() > kMaxLayoutLineBytes) {
            Fail(Tr("the line is longer than 1 MB"));
            return std::nullopt;
        }
        if (utf8_ && !IsValidUtf8(*line)) {
            Fail(Tr("the line is not valid UTF-8"));
            return std::nullopt;
        }
        return line;
    }

    bool Failed() const { return failed_; }

    bool Fail(std::string reason) {
        failed_ = true;
        result_.errorLine = lines_.LineNumber();
        result_.Reason = std::move(reason);
        return false;
    }

    // The value of a line that must have something before and after its first "=".
    std::optional<std::string_view> CheckedValue(std::string_view line) {
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            Fail(Tr("the line has no \"=\""));
            return std::nullopt;
        }
        if (eq == 0) {
            Fail(Tr("the line has no name before \"=\""));
            return std::nullopt;
        }
        if (eq + 1 == line.size()) {
            Fail(Tr("the line has no value after \"=\""));
            return std::nullopt;
        }
        return line.substr(eq + 1);
    }

    // The value of a line whose text may be anything: after the first "=", or the whole line.
    static std::string_view AnyValue(std::string_view line) {
        const size_t eq = line.find('=');
        return eq == std::string_view::npos ? line : line.substr(eq + 1);
    }

    std::string Text(std::string_view value) const {
        return utf8_ ? std::string(value) : Latin1ToUtf8(value);
    }

    // Each Read returns false only on a failure; at the end of the file it leaves the field alone.
    bool ReadDecimal(int32_t& field) {
        return ReadNumber([&](std::string_view v) { field = ParseLeadingInteger(v); });
    }
    bool ReadHex(uint32_t& field) {
        return ReadNumber([&](std::string_view v) { field = ColourFromLayoutHex(v); });
    }
    bool ReadDecimalByte(uint8_t& field) {
        return ReadNumber([&](std::string_view v) { field = LowByte(ParseLeadingInteger(v)); });
    }
    bool ReadHexByte(uint8_t& field) {
        return ReadNumber([&](std::string_view v) { field = LowByte(ParseLeadingInteger(v, 16)); });
    }

    // A text that must not be empty.
    bool ReadRequiredText(std::string& field) {
        const auto line = NextLine();
        if (!line)
            return !failed_;
        const auto value = CheckedValue(*line);
        if (!value)
            return false;
        field = Text(*value);
        return true;
    }

    // A text that may be empty; taken tells whether its line was there.
    bool ReadAnyText(std::string& field, bool* taken = nullptr) {
        const auto line = NextLine();
        if (taken)
            *taken = line.has_value();
        if (!line)
            return !failed_;
        field = Text(AnyValue(*line));
        return true;
    }

private:
    template <typename Store>
    bool ReadNumber(Store store) {
        const auto line = NextLine();
        if (!line)
            return !failed_;
        const auto value = CheckedValue(*line);
        if (!value)
            return false;
        store(*value);
        return true;
    }

    LineReader lines_;
    bool utf8_;
    bool ended_ = false;
    bool failed_ = false;
    LayoutReadResult& result_;
};

bool ReadSettings(LayoutParser& p, KeyboardSettings& settings) {
    for (int i = 0;; ++i) {
        const auto line = p.NextLine();
        if (!line)
            return !p.Failed();
        if (*line == kKeySectionHeader)
            return true;
        if (i >= kSettingLineCount)
            return p.Fail(
                Tr("a sixth settings line stands where \"%1\" belongs", kKeySectionHeader));
        if (i == 2) {
            settings.BackgroundImage = p.Text(LayoutParser::AnyValue(*line));
            continue;
        }
        const auto value = p.CheckedValue(*line);
        if (!value)
            return false;
        switch (i) {
            case 0:
                settings.TouchDelay = ParseLeadingInteger(*value);
                break;
            case 1:
                settings.TouchSensitivity = ParseLeadingInteger(*value);
                break;
            case 3:
                settings.BackgroundColor = ColourFromLayoutHex(*value);
                break;
            default:
                settings.ShowGrid = ParseLeadingInteger(*value);
                break;
        }
    }
}

bool ReadKey(LayoutParser& p, KeyInfo& key, bool olderFormat, const Scale& scale) {
    std::string text = key.Label;
    if (!p.ReadDecimal(key.Index) || !p.ReadAnyText(text))
        return false;
    key.SetLabel(text);
    text = key.LabelAlign;
    if (!p.ReadRequiredText(text))
        return false;
    key.SetLabelAlign(text);
    if (!p.ReadHex(key.FillColor) || !p.ReadHex(key.FontColor))
        return false;

    // The font lines change a copy that is stored whole afterwards, as a font is always set.
    LogFont font = key.Font;
    if (!p.ReadDecimalByte(font.lfCharSet) || !p.ReadRequiredText(font.lfFaceName) ||
        !p.ReadDecimal(font.lfHeight) || !p.ReadDecimalByte(font.lfItalic) ||
        !p.ReadDecimal(font.lfOrientation) || !p.ReadDecimalByte(font.lfStrikeOut) ||
        !p.ReadDecimalByte(font.lfUnderline) || !p.ReadDecimal(font.lfWeight))
        return false;
    key.SetFont(font);  // cuts an over-long face name to what the record holds

    if (!p.ReadHex(key.BorderColor) || !p.ReadDecimal(key.BorderThickness) ||
        !p.ReadDecimal(key.RoundCornerRadius))
        return false;
    text = key.Image;
    if (!p.ReadAnyText(text))
        return false;
    key.SetImage(text);

    int32_t x = key.X, y = key.Y, width = key.Width, height = key.Height;
    if (!p.ReadDecimal(x) || !p.ReadDecimal(y) || !p.ReadDecimal(width) || !p.ReadDecimal(height))
        return false;
    SetKeyRect(key, scale, x, y, width, height);

    text = key.KeycodeName;
    bool nameTaken = false;
    if (!p.ReadAnyText(text, &nameTaken))
        return false;
    key.SetKeycodeName(text);
    if (olderFormat) {
        // The older form stores no key value: a plain key is derived from its name.
        if (nameTaken) {
            key.Modify = 0;
            key.Keycode = text.empty() ? 0 : CatalogueCode(text);
        }
    } else if (!p.ReadHexByte(key.Modify) || !p.ReadHexByte(key.Keycode)) {
        return false;
    }
    return p.ReadDecimal(key.BeepPitch) && p.ReadDecimal(key.BeepDuration);
}

}  // namespace

LayoutReadResult ReadLayout(std::string_view bytes, const Scale& scale,
                            const KeyboardSettings& currentSettings) {
    LayoutReadResult result;
    if (bytes.size() > kMaxLayoutFileBytes) {
        result.Reason = Tr("the file is larger than 64 MB");
        return result;
    }
    const bool utf8 = bytes.starts_with(kUtf8ByteOrderMark);
    if (utf8)
        bytes.remove_prefix(kUtf8ByteOrderMark.size());

    LayoutParser p(bytes, utf8, result);
    const auto header = p.NextLine();
    if (!header) {
        if (!p.Failed()) {
            result.errorLine = 1;
            result.Reason = Tr("the file is empty");
        }
        return result;
    }
    const bool olderFormat = *header == kOlderLayoutHeader;
    if (*header != kLayoutHeader && !olderFormat) {
        p.Fail(
            Tr("the first line is neither \"%1\" nor \"%2\"", kLayoutHeader, kOlderLayoutHeader));
        return result;
    }

    result.settings = currentSettings;
    if (!ReadSettings(p, result.settings))
        return result;

    ResetKeyTable(result.table, scale);
    for (KeyInfo& key : result.table.Keys) {
        if (p.Ended())
            break;
        if (!ReadKey(p, key, olderFormat, scale))
            return result;
    }
    result.table.Selection.Clear();
    result.Ok = true;
    return result;
}

}  // namespace marlo
