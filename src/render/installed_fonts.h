#pragma once

namespace marlo {

// What the system's fonts offer the text layout. Each system answers from its own font list:
// fontconfig where Pango draws through it, Pango's own font map where the system lists fonts
// itself.

// Makes fonts the program brings along available to this process, so legends wrap as their
// authors saw them. Safe to call many times; does nothing where there is nothing to add. Call
// before the first text is drawn.
void RegisterBundledFonts();

// Whether any installed font (or one registered above) has a glyph for the character. The text
// layout falls back through every such font whatever face a legend names.
bool InstalledFontHasCharacter(char32_t c);

}  // namespace marlo
