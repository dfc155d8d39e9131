/*
 * Converts key tables and keyboard settings to and from JSON, either whole layouts or single keys
 * and key lists. Writing goes through KeyToJson with ordered_json, so fields come out in the
 * model's order. Reading goes through ReadKey and ReadFont, which use one FieldReader per JSON
 * object. All readers of one text share one error string: the first failure is kept, later reads
 * do nothing, and each caller stops once it is non-empty. Keys are read into a table reset at the
 * given scale, so fields a text leaves out keep their reset values.
 */
#include "files/layout_json.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "model/geometry.h"
#include "model/user_text.h"
#include "model/utf8.h"

namespace marlo {
namespace {

using nlohmann::json;

nlohmann::ordered_json FontToJson(const LogFont& f) {
    return nlohmann::ordered_json{{"lfHeight", f.lfHeight},
                                  {"lfWidth", f.lfWidth},
                                  {"lfEscapement", f.lfEscapement},
                                  {"lfOrientation", f.lfOrientation},
                                  {"lfWeight", f.lfWeight},
                                  {"lfItalic", f.lfItalic},
                                  {"lfUnderline", f.lfUnderline},
                                  {"lfStrikeOut", f.lfStrikeOut},
                                  {"lfCharSet", f.lfCharSet},
                                  {"lfOutPrecision", f.lfOutPrecision},
                                  {"lfClipPrecision", f.lfClipPrecision},
                                  {"lfQuality", f.lfQuality},
                                  {"lfPitchAndFamily", f.lfPitchAndFamily},
                                  {"lfFaceName", f.lfFaceName}};
}

// ordered_json keeps the model's field order in the output.
nlohmann::ordered_json KeyToJson(int slot, const KeyInfo& k) {
    nlohmann::ordered_json j;
    j["slot"] = slot;
    j["Index"] = k.Index;
    j["Label"] = k.Label;
    j["LabelAlign"] = k.LabelAlign;
    j["FillColor"] = k.FillColor;
    j["FontColor"] = k.FontColor;
    j["Font"] = FontToJson(k.Font);
    j["BorderColor"] = k.BorderColor;
    j["BorderThickness"] = k.BorderThickness;
    j["RoundCornerRadius"] = k.RoundCornerRadius;
    j["Image"] = k.Image;
    j["X"] = k.X;
    j["Y"] = k.Y;
    j["Width"] = k.Width;
    j["Height"] = k.Height;
    j["KeycodeName"] = k.KeycodeName;
    j["Modify"] = k.Modify;
    j["Keycode"] = k.Keycode;
    j["BeepPitch"] = k.BeepPitch;
    j["BeepDuration"] = k.BeepDuration;
    // Used is derived from whether the key has a rectangle; the readers check only its type, since
    // the rectangle is rebuilt from X, Y, Width and Height.
    j["Used"] = !k.AreaRect.IsEmpty();
    return j;
}

// Reads typed, range-checked values out of one JSON object and remembers the first problem.
class FieldReader {
public:
    // error belongs to the caller and is shared by every reader of the same text, so one failure
    // stops all later reads; path prefixes each message.
    FieldReader(const json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    bool Failed() const { return !error_.empty(); }

    // The name is recorded as known even when it is absent or a failure came first, so NoOthers
    // accepts it; an absent field leaves out unchanged.
    void Integer(const char* name, int64_t min, int64_t max, int64_t& out) {
        seen_.insert(name);
        if (Failed() || !object_.contains(name))
            return;
        const json& v = object_.at(name);
        if (!v.is_number_integer()) {
            Fail(Tr("%1: expected an integer", Field(name)));
            return;
        }
        // nlohmann stores a parsed non-negative integer as unsigned, so that branch needs only the
        // upper bound; every min passed in this file is zero or below.
        const bool isUnsigned = v.is_number_unsigned();
        const uint64_t u = isUnsigned ? v.get<uint64_t>() : 0;
        const int64_t s = isUnsigned ? 0 : v.get<int64_t>();
        if (isUnsigned ? (u > static_cast<uint64_t>(max)) : (s < min || s > max)) {
            Fail(Tr("%1: out of range %2..%3", Field(name), min, max));
            return;
        }
        out = isUnsigned ? static_cast<int64_t>(u) : s;
    }

    template <typename T>
    void Number(const char* name, T& out) {
        // Starts from the field's current value so an absent field keeps it. The range is T's own:
        // for a uint8_t field, 256 fails as out of range 0..255 and the field stays as it was.
        int64_t v = out;
        Integer(name, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v);
        out = static_cast<T>(v);
    }

    void Text(const char* name, std::string& out) {
        seen_.insert(name);
        if (Failed() || !object_.contains(name))
            return;
        const json& v = object_.at(name);
        if (!v.is_string()) {
            Fail(Tr("%1: expected a string", Field(name)));
            return;
        }
        out = v.get<std::string>();
    }

    void Boolean(const char* name) {
        seen_.insert(name);
        if (Failed() || !object_.contains(name))
            return;
        // Only the type is checked; the value is not stored.
        if (!object_.at(name).is_boolean())
            Fail(Tr("%1: expected true or false", Field(name)));
    }

    void Known(const char* name) { seen_.insert(name); }

    // Refuses fields the reader did not ask for.
    void NoOthers() {
        // Must run after every read of the object, as seen_ holds only the names asked for so far;
        // a key object with "Widht" fails here as "keys[3].Widht: unknown field".
        if (Failed())
            return;
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (!seen_.count(it.key())) {
                Fail(Tr("%1: unknown field", Field(it.key())));
                return;
            }
        }
    }

    // The first failure is the one reported.
    void Fail(std::string text) {
        if (error_.empty())
            error_ = std::move(text);
    }

    // "keys[3].Width": where a failure is, for its message.
    std::string Field(const std::string& name) const { return path_ + "." + name; }

private:
    const json& object_;
    std::string path_;
    std::string& error_;
    std::set<std::string> seen_;
};

void ReadFont(const json& j, const std::string& path, LogFont& f, std::string& error) {
    if (!j.is_object()) {
        error = Tr("%1: expected an object", path);
        return;
    }
    FieldReader r(j, path, error);
    r.Number("lfHeight", f.lfHeight);
    r.Number("lfWidth", f.lfWidth);
    r.Number("lfEscapement", f.lfEscapement);
    r.Number("lfOrientation", f.lfOrientation);
    r.Number("lfWeight", f.lfWeight);
    r.Number("lfItalic", f.lfItalic);
    r.Number("lfUnderline", f.lfUnderline);
    r.Number("lfStrikeOut", f.lfStrikeOut);
    r.Number("lfCharSet", f.lfCharSet);
    r.Number("lfOutPrecision", f.lfOutPrecision);
    r.Number("lfClipPrecision", f.lfClipPrecision);
    r.Number("lfQuality", f.lfQuality);
    r.Number("lfPitchAndFamily", f.lfPitchAndFamily);
    r.Text("lfFaceName", f.lfFaceName);
    r.NoOthers();
    // Measured in UTF-16 units and only after every field read cleanly; a longer name is refused
    // rather than cut.
    if (error.empty() && Utf16Length(f.lfFaceName) > kMaxFaceNameUnits) {
        error = Tr("%1: longer than 31 characters", path + ".lfFaceName");
    }
}

void ReadKey(const json& j, const std::string& path, const Scale& scale, KeyTable& table,
             std::set<int64_t>& slotsSeen, std::string& error) {
    if (!j.is_object()) {
        error = Tr("%1: expected an object", path);
        return;
    }
    // Required, unlike every other field, because it decides which table entry the rest of the
    // object fills.
    if (!j.contains("slot")) {
        error = Tr("%1: missing", path + ".slot");
        return;
    }
    FieldReader r(j, path, error);
    int64_t slot = 0;
    r.Integer("slot", 0, kSlotCount - 1, slot);
    if (r.Failed())
        return;
    // slotsSeen spans the whole array, so a slot named by an earlier element is refused instead of
    // overwriting that key.
    if (!slotsSeen.insert(slot).second) {
        r.Fail(Tr("%1: slot %2 given twice", r.Field("slot"), slot));
        return;
    }
    KeyInfo& k = table[static_cast<int>(slot)];
    r.Number("Index", k.Index);
    r.Text("Label", k.Label);
    r.Text("LabelAlign", k.LabelAlign);
    r.Number("FillColor", k.FillColor);
    r.Number("FontColor", k.FontColor);
    r.Number("BorderColor", k.BorderColor);
    r.Number("BorderThickness", k.BorderThickness);
    r.Number("RoundCornerRadius", k.RoundCornerRadius);
    r.Text("Image", k.Image);
    // The rectangle values go through locals and are passed to SetKeyRect with the scale rather
    // than written into the key directly.
    int32_t x = k.X, y = k.Y, w = k.Width, h = k.Height;
    r.Number("X", x);
    r.Number("Y", y);
    r.Number("Width", w);
    r.Number("Height", h);
    r.Text("KeycodeName", k.KeycodeName);
    r.Number("Modify", k.Modify);
    r.Number("Keycode", k.Keycode);
    r.Number("BeepPitch", k.BeepPitch);
    r.Number("BeepDuration", k.BeepDuration);
    r.Boolean("Used");
    r.Known("Font");  // an object, read below
    r.NoOthers();
    // Font is read only after the key's own fields passed, so an unknown key field is reported
    // before any font problem; a missing Font keeps the reset font.
    if (!error.empty())
        return;
    if (j.contains("Font"))
        ReadFont(j.at("Font"), path + ".Font", k.Font, error);
    SetKeyRect(k, scale, x, y, w, h);
}

}  // namespace

std::string LayoutToJson(const KeyTable& table, const KeyboardSettings& settings) {
    nlohmann::ordered_json root;
    nlohmann::ordered_json s;
    s["TouchDelay"] = settings.TouchDelay;
    s["TouchSensitivity"] = settings.TouchSensitivity;
    s["BackgroundImage"] = settings.BackgroundImage;
    s["BackgroundColor"] = settings.BackgroundColor;
    s["ShowGrid"] = settings.ShowGrid;
    root["settings"] = s;
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    // Every slot is written, used or not, so the array always holds kSlotCount elements.
    for (int slot = 0; slot < kSlotCount; ++slot)
        keys.push_back(KeyToJson(slot, table[slot]));
    root["keys"] = keys;
    // Invalid UTF-8 (possible in a path from an old file) is replaced rather than aborting.
    return root.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

JsonLayoutResult LayoutFromJson(std::string_view text, const Scale& scale) {
    JsonLayoutResult result;
    // Reset first, so slots the text never mentions come back in their reset state.
    ResetKeyTable(result.table, scale);
    // With exceptions off, bad input yields a discarded value instead of throwing.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        result.error = Tr("not valid JSON");
        return result;
    }
    if (!root.is_object()) {
        result.error = Tr("%1: expected an object", Tr("(top)"));
        return result;
    }
    std::string& error = result.error;
    // The top-level names are checked before either part is read, so an unknown name is reported
    // even when settings or keys also hold a problem.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "settings" && it.key() != "keys") {
            error = Tr("%1: unknown field", it.key());
            return result;
        }
    }
    if (root.contains("settings")) {
        const json& s = root.at("settings");
        if (!s.is_object()) {
            error = Tr("%1: expected an object", "settings");
            return result;
        }
        FieldReader r(s, "settings", error);
        r.Number("TouchDelay", result.settings.TouchDelay);
        r.Number("TouchSensitivity", result.settings.TouchSensitivity);
        r.Text("BackgroundImage", result.settings.BackgroundImage);
        r.Number("BackgroundColor", result.settings.BackgroundColor);
        r.Number("ShowGrid", result.settings.ShowGrid);
        r.NoOthers();
        if (!error.empty())
            return result;
    }
    if (root.contains("keys")) {
        const json& keys = root.at("keys");
        if (!keys.is_array()) {
            error = Tr("%1: expected an array", "keys");
            return result;
        }
        // Each slot may appear at most once, so a longer array cannot be valid and is refused
        // before any element is read.
        if (keys.size() > static_cast<size_t>(kSlotCount)) {
            error = Tr("%1: more than 60 slots", "keys");
            return result;
        }
        std::set<int64_t> slotsSeen;
        for (size_t i = 0; i < keys.size(); ++i) {
            // Each element's path carries its position, for example keys[3], so messages point at
            // the element.
            ReadKey(keys[i], "keys[" + std::to_string(i) + "]", scale, result.table, slotsSeen,
                    error);
            if (!error.empty())
                return result;
        }
    }
    result.Ok = true;
    return result;
}

std::string KeyToJsonText(int slot, const KeyInfo& key) {
    // An indent of -1 dumps the object with no line breaks.
    return KeyToJson(slot, key).dump(-1, ' ', false,
                                     nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<KeyInfo> KeyFromJsonText(std::string_view text, const Scale& scale) {
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return std::nullopt;
    // A private table reset at the scale, so fields the object omits come back with their reset
    // values.
    KeyTable table;
    ResetKeyTable(table, scale);
    std::set<int64_t> slotsSeen;
    std::string error;
    ReadKey(root, "key", scale, table, slotsSeen, error);
    // A successful ReadKey records exactly one slot, and the key is taken from that slot of the
    // table.
    if (!error.empty() || slotsSeen.size() != 1)
        return std::nullopt;
    return table[static_cast<int>(*slotsSeen.begin())];
}

std::optional<std::vector<KeyInfo>> KeyListFromJsonText(std::string_view text, const Scale& scale) {
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    // An empty array, or one longer than kSlotCount, is refused before any element is read.
    if (root.is_discarded() || !root.is_array() || root.empty() || root.size() > kSlotCount)
        return std::nullopt;
    KeyTable table;
    ResetKeyTable(table, scale);
    std::set<int64_t> slotsSeen;
    std::string error;
    std::vector<KeyInfo> keys;
    for (size_t i = 0; i < root.size(); ++i) {
        // Each element must add exactly one new slot; a repeated slot fails inside ReadKey and
        // returns nothing.
        const size_t seenBefore = slotsSeen.size();
        ReadKey(root[i], "key", scale, table, slotsSeen, error);
        if (!error.empty() || slotsSeen.size() != seenBefore + 1)
            return std::nullopt;
    }
    // In the array's order, which ReadKey's slot numbers alone do not keep.
    for (size_t i = 0; i < root.size(); ++i)
        keys.push_back(table[root[i]["slot"].get<int>()]);
    // Each slot lookup in the loop above is present and in range because every ReadKey succeeded;
    // [{"slot":5},{"slot":2}] returns slot 5's key first, then slot 2's.
    return keys;
}

}  // namespace marlo
