// Fonts of the platform over fontconfig and FreeType: the stock fonts, a
// caller's own fonts, their metrics and their glyphs rendered one bit a pixel.
// Text bytes are Windows-1252. A font whose face cannot be found still works,
// with fixed 8 x 12 metrics and glyphs that draw nothing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/win_types.h"

namespace win {

// A font a caller makes: a family or face name as fontconfig knows it
// ("DejaVu Sans", "monospace"), a height in pixels (above 0 the cell height,
// ascent plus descent; below 0 the character height without internal leading;
// 0 the cell height 16), a weight (400 normal, 700 bold) and a slant.
struct FontRequest {
    std::string face;
    int height = 0;
    int weight = 400;
    bool italic = false;
};

// A new font, freed with DeleteObject; 0 when the service cannot make one.
HFONT create_font(const FontRequest& request);

// A glyph: `rows` rows of `pitch` bytes, top row first, 8 pixels a byte with the
// most significant bit leftmost; placed `left` columns right of the pen and `top`
// rows below the top of the text cell; the pen then moves `advance` columns.
struct Glyph {
    int left = 0, top = 0;
    int width = 0, rows = 0, pitch = 0;
    int advance = 0;
    const uint8_t* bits = nullptr;
};

// The metrics a DC holding the font reports; FALSE when `font` is no font.
BOOL font_metrics(HFONT font, TEXTMETRICA* metrics);
// The glyph of one text byte, kept until the font is deleted; null when `font`
// is no font.
const Glyph* font_glyph(HFONT font, uint8_t code);
// The glyphs of `length` text bytes at once (one look-up of the font); FALSE
// when `font` is no font.
BOOL font_glyphs(HFONT font, const char* text, int length, const Glyph** glyphs);
// Width of `length` text bytes: the sum of their advances (0 for no font).
int text_width(HFONT font, const char* text, int length);

// Where a font's glyphs come from: its file and face index and the pixel height
// it was made at (as in FontRequest); file is empty when no face was found.
struct FontSource {
    std::string file;
    int index = 0;
    int height = 0;
};
FontSource font_source(HFONT font);

// The Unicode character a Windows-1252 byte stands for (bytes the code page
// leaves undefined stand for themselves).
uint32_t cp1252_to_unicode(uint8_t code);

}  // namespace win
