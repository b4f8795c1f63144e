// Fonts over fontconfig and FreeType. A font is one FreeType face at one pixel
// size; fontconfig picks its file from a family name, weight and slant. Glyphs
// are rendered monochrome (so that they draw alike into buffers of every depth)
// once per text byte and kept with the font.
#include "platform/win/font_service.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "platform/win/gdi_objects.h"

namespace win {
namespace gdi {

struct CachedGlyph {
    Glyph glyph;
    std::vector<uint8_t> bits;
    bool made = false;
};

struct FontFace {
    TEXTMETRICA metrics{};
    FontSource source;
    FT_Face ft = nullptr;
    bool embolden = false;
    std::array<CachedGlyph, 256> glyphs;

    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace() {
        if (ft) FT_Done_Face(ft);
    }
};

}  // namespace gdi

namespace {

using gdi::FontFace;

// What a font without a face reports: the cell of the classic OEM font.
constexpr int kFallbackWidth = 8;
constexpr int kFallbackHeight = 12;
constexpr int kDefaultHeight = 16;

FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

bool fontconfig_ready() {
    static const bool ready = [] {
        if (FcInit() != FcTrue) return false;
        // fontconfig frees its own start-up data only when asked to.
        std::atexit([] { FcFini(); });
        return true;
    }();
    return ready;
}

TEXTMETRICA fallback_metrics(int weight) {
    TEXTMETRICA m{};
    m.tmHeight = kFallbackHeight;
    m.tmAscent = kFallbackHeight - 2;
    m.tmDescent = 2;
    m.tmAveCharWidth = m.tmMaxCharWidth = kFallbackWidth;
    m.tmWeight = weight;
    return m;
}

struct Match {
    std::string file;
    int index = 0;
    bool embolden = false;
    bool has_matrix = false;
    FT_Matrix matrix{};
};

// The file fontconfig chooses for a family, weight and slant.
Match find_face(const std::string& family, int weight, bool italic) {
    Match found;
    if (!fontconfig_ready()) return found;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return found;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        found.file = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
        // A bold or slanted style the family lacks is made from its regular face.
        FcBool embolden = FcFalse;
        if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) found.embolden = embolden == FcTrue;
        FcMatrix* matrix = nullptr;
        if (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix) {
            found.has_matrix = true;
            found.matrix = {static_cast<FT_Fixed>(matrix->xx * 65536), static_cast<FT_Fixed>(matrix->xy * 65536),
                            static_cast<FT_Fixed>(matrix->yx * 65536), static_cast<FT_Fixed>(matrix->yy * 65536)};
        }
    }
    FcPatternDestroy(match);
    return found;
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO;

bool load_glyph(FontFace& face, uint32_t character) {
    const FT_UInt index = FT_Get_Char_Index(face.ft, character);
    if (FT_Load_Glyph(face.ft, index, kLoadFlags) != 0) return false;
    if (face.embolden) FT_GlyphSlot_Embolden(face.ft->glyph);
    return FT_Render_Glyph(face.ft->glyph, FT_RENDER_MODE_MONO) == 0;
}

// Metrics as a DC reports them: the rounded ascent and descent make the height;
// the external leading is what the line spacing adds to it.
void measure(FontFace& face, int weight) {
    const FT_Size_Metrics& size = face.ft->size->metrics;
    TEXTMETRICA& m = face.metrics;
    m.tmAscent = static_cast<LONG>(size.ascender >> 6);
    m.tmDescent = static_cast<LONG>(-(size.descender >> 6));
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = std::max<LONG>(0, m.tmHeight - size.y_ppem);
    m.tmExternalLeading = std::max<LONG>(0, static_cast<LONG>(size.height >> 6) - m.tmHeight);
    m.tmMaxCharWidth = static_cast<LONG>(size.max_advance >> 6);
    m.tmWeight = weight;
    // Fixed-pitch fonts: the advance of their glyphs, so that character cells line
    // up with printed text; others: the font's own average width.
    LONG average = 0;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.ft, FT_SFNT_OS2));
    if (!FT_IS_FIXED_WIDTH(face.ft) && os2 && os2->xAvgCharWidth > 0)
        average = static_cast<LONG>((FT_MulFix(os2->xAvgCharWidth, size.x_scale) + 32) >> 6);
    if (average == 0 && load_glyph(face, 'x')) average = static_cast<LONG>((face.ft->glyph->advance.x + 32) >> 6);
    m.tmAveCharWidth = average > 0 ? average : kFallbackWidth;
}

std::shared_ptr<FontFace> make_face(FontRequest request) {
    if (request.weight <= 0) request.weight = 400;
    auto face = std::make_shared<FontFace>();
    const int height = request.height != 0 ? request.height : kDefaultHeight;
    face->source.height = height;
    face->metrics = fallback_metrics(request.weight);
    FT_Library library = freetype();
    const Match match = library ? find_face(request.face, request.weight, request.italic) : Match{};
    if (match.file.empty()) return face;
    if (FT_New_Face(library, match.file.c_str(), match.index, &face->ft) != 0) {
        face->ft = nullptr;
        return face;
    }
    FT_Size_RequestRec size{};
    size.type = height > 0 ? FT_SIZE_REQUEST_TYPE_REAL_DIM : FT_SIZE_REQUEST_TYPE_NOMINAL;
    size.height = static_cast<FT_Long>(std::min(std::abs(height), 4096)) * 64;
    if (!FT_IS_SCALABLE(face->ft) || FT_Request_Size(face->ft, &size) != 0) {
        FT_Done_Face(face->ft);
        face->ft = nullptr;
        return face;
    }
    if (match.has_matrix) {
        FT_Matrix matrix = match.matrix;
        FT_Set_Transform(face->ft, &matrix, nullptr);
    }
    face->embolden = match.embolden;
    face->source.file = match.file;
    face->source.index = match.index;
    measure(*face, request.weight);
    return face;
}

HFONT add_font(const FontRequest& request, bool stock) {
    auto font = std::make_unique<gdi::Font>();
    font->stock = stock;
    font->face = make_face(request);
    return handles().add(HandleType::Font, std::move(font));
}

FontFace* face_of(HFONT font) {
    auto* object = gdi::get<gdi::Font>(font);
    return object ? object->face.get() : nullptr;
}

void render(FontFace& face, uint8_t code, gdi::CachedGlyph& cached) {
    cached.made = true;
    Glyph& g = cached.glyph;
    g.advance = kFallbackWidth;
    if (!face.ft || !load_glyph(face, cp1252_to_unicode(code))) return;
    const FT_GlyphSlot slot = face.ft->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.width == 0 || bitmap.rows == 0) return;
    const int pitch = std::abs(bitmap.pitch);
    g.width = static_cast<int>(bitmap.width);
    g.rows = static_cast<int>(bitmap.rows);
    g.pitch = pitch;
    g.left = slot->bitmap_left;
    g.top = face.metrics.tmAscent - slot->bitmap_top;
    cached.bits.resize(static_cast<size_t>(pitch) * g.rows);
    for (int r = 0; r < g.rows; ++r) {
        // A negative pitch stores the bottom row first.
        const int from = bitmap.pitch >= 0 ? r : g.rows - 1 - r;
        std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(from) * pitch, pitch,
                    &cached.bits[static_cast<size_t>(r) * pitch]);
    }
    g.bits = cached.bits.data();
}

const Glyph& glyph_of(FontFace& face, uint8_t code) {
    gdi::CachedGlyph& cached = face.glyphs[code];
    if (!cached.made) render(face, code, cached);
    return cached.glyph;
}

}  // namespace

namespace gdi {

HFONT stock_font(int index) {
    // The platform's stock fonts on the faces every system has, at fixed sizes.
    static const std::map<int, FontRequest> fonts = {
        {OEM_FIXED_FONT, {"monospace", 12, 400, false}},       {ANSI_FIXED_FONT, {"monospace", 13, 400, false}},
        {ANSI_VAR_FONT, {"sans-serif", 13, 400, false}},       {SYSTEM_FONT, {"sans-serif", 16, 700, false}},
        {DEVICE_DEFAULT_FONT, {"sans-serif", 16, 700, false}}, {SYSTEM_FIXED_FONT, {"monospace", 15, 400, false}},
        {DEFAULT_GUI_FONT, {"sans-serif", 13, 400, false}},
    };
    static std::map<int, HFONT> made;
    const auto known = fonts.find(index);
    if (known == fonts.end()) return 0;
    HFONT& id = made[index];
    if (id == 0) id = add_font(known->second, true);
    return id;
}

}  // namespace gdi

HFONT create_font(const FontRequest& request) { return add_font(request, false); }

BOOL font_metrics(HFONT font, TEXTMETRICA* metrics) {
    const FontFace* face = face_of(font);
    if (!face || !metrics) return FALSE;
    *metrics = face->metrics;
    return TRUE;
}

const Glyph* font_glyph(HFONT font, uint8_t code) {
    FontFace* face = face_of(font);
    return face ? &glyph_of(*face, code) : nullptr;
}

BOOL font_glyphs(HFONT font, const char* text, int length, const Glyph** glyphs) {
    FontFace* face = face_of(font);
    if (!face) return FALSE;
    for (int i = 0; i < length; ++i) glyphs[i] = &glyph_of(*face, static_cast<uint8_t>(text[i]));
    return TRUE;
}

int text_width(HFONT font, const char* text, int length) {
    FontFace* face = face_of(font);
    if (!text || length <= 0 || !face) return 0;
    int64_t width = 0;
    for (int i = 0; i < length; ++i) width += glyph_of(*face, static_cast<uint8_t>(text[i])).advance;
    return static_cast<int>(std::min<int64_t>(width, INT32_MAX));
}

FontSource font_source(HFONT font) {
    const FontFace* face = face_of(font);
    return face ? face->source : FontSource{};
}

uint32_t cp1252_to_unicode(uint8_t code) {
    // 0x80..0x9F; 0 where the code page leaves the byte undefined.
    static constexpr uint16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    if (code >= 0x80 && code < 0xA0 && kHigh[code - 0x80] != 0) return kHigh[code - 0x80];
    return code;
}

}  // namespace win
