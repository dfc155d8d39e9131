#include <pango/pangocairo.h>

#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "render/installed_fonts.h"

namespace marlo {
namespace {

// One loaded font of every face Pango's font map lists; the text layout falls back through these.
class InstalledFonts {
public:
    InstalledFonts() {
        PangoFontMap* fontMap = pango_cairo_font_map_get_default();
        PangoContext* context = pango_font_map_create_context(fontMap);
        PangoFontFamily** families = nullptr;
        int familyCount = 0;
        pango_font_map_list_families(fontMap, &families, &familyCount);
        for (int f = 0; f < familyCount; ++f) {
            PangoFontFace** faces = nullptr;
            int faceCount = 0;
            pango_font_family_list_faces(families[f], &faces, &faceCount);
            for (int i = 0; i < faceCount; ++i) {
                PangoFontDescription* description = pango_font_face_describe(faces[i]);
                if (description == nullptr)
                    continue;
                pango_font_description_set_size(description, 12 * PANGO_SCALE);
                if (PangoFont* font = pango_font_map_load_font(fontMap, context, description))
                    fonts_.push_back(font);
                pango_font_description_free(description);
            }
            g_free(faces);
        }
        g_free(families);
        g_object_unref(context);
    }

    bool Has(char32_t c) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto known = answers_.find(c);
        if (known != answers_.end())
            return known->second;
        bool has = false;
        for (PangoFont* font : fonts_) {
            if (pango_font_has_char(font, static_cast<gunichar>(c))) {
                has = true;
                break;
            }
        }
        answers_.emplace(c, has);
        return has;
    }

private:
    std::vector<PangoFont*> fonts_;
    std::mutex mutex_;
    std::unordered_map<char32_t, bool> answers_;  // asking every font is slow; labels repeat
};

void DropUndescribedFontComplaints(const gchar* domain, GLogLevelFlags level, const gchar* message,
                                   gpointer data) {
    if (message != nullptr &&
        std::strstr(message, "pango_font_description_get_family") != nullptr &&
        std::strstr(message, "desc != NULL") != nullptr)
        return;
    g_log_default_handler(domain, level, message, data);
}

}  // namespace

void RegisterBundledFonts() {
    // Windows has Tahoma itself; the program brings no fonts along. Pango's font map complains
    // once for every listed font it cannot describe (Wine's own bitmap fonts); those complaints
    // say nothing to a user, so they are kept out of the program's error output.
    static std::once_flag once;
    std::call_once(once, [] {
        g_log_set_handler("Pango", G_LOG_LEVEL_CRITICAL, DropUndescribedFontComplaints, nullptr);
    });
}

bool InstalledFontHasCharacter(char32_t c) {
    // Kept to the end of the process: font objects must not outlive Pango's own teardown.
    RegisterBundledFonts();
    static InstalledFonts* installed = new InstalledFonts;
    return installed->Has(c);
}

}  // namespace marlo
