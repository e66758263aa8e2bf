// Font lookup through fontconfig, rendering through FreeType.
#include "gdi/font_instance.h"

#include "gdi/stand_in_glyph.h"

#include "gdi/gdi_object.h"
#include "kernel/utf8.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_LCD_FILTER_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace gdi {

namespace {

// Folds ASCII letters only, so the other bytes of a UTF-8 name pass through unchanged.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

constexpr const char* kSansFace = "Liberation Sans";
constexpr const char* kFallbackFace = "DejaVu Sans";
// Where characters a face lacks are looked for, in order: the sans face with
// the widest coverage, then one for Chinese, Japanese and Korean.
constexpr const char* kFallbackFaces[] = {kFallbackFace, "WenQuanYi Micro Hei"};
// The name codec's stand-ins: U+DC80 + byte for a byte that is not UTF-8,
// U+F000 + character for a character a device name cannot hold.
constexpr char32_t kNameByteFirst = 0xDC80;
constexpr char32_t kNameByteLast = 0xDCFF;
constexpr char32_t kNameReservedFirst = 0xF000;

// Face names that mean the device's own sans face.
bool IsDeviceSansName(const std::string& lower) {
    // An empty name counts too. Resolve goes straight to kSansFace for these names, even where a
    // font of that name is installed.
    return lower.empty() || lower == "tahoma" || lower == "system" || lower == "ms sans serif" ||
           lower == "ms shell dlg" || lower == "ms shell dlg 2";
}

struct Library {
    FT_Library ft = nullptr;
    // Kept to the end of the process: font objects in static tables may be
    // destroyed after it, and their faces need the library.
    Library() {
        FcInit();
        FT_Init_FreeType(&ft);
        // Builds without the filter still render LCD glyphs with their own.
        FT_Library_SetLcdFilter(ft, FT_LCD_FILTER_DEFAULT);
    }
};

Library& Lib() {
    static Library library;
    return library;
}

// The font file found for a request. bold and italic tell what the file itself has, so that Get
// can add a missing style.
struct Match {
    std::string file;
    int index = 0;
    std::string family;
    bool bold = false;
    bool italic = false;
};

// Asks fontconfig for a family; the answer counts only when fontconfig
// returned that family (it always returns something).
bool MatchFamily(const std::string& family, bool bold, bool italic, Match& out, bool accept_any) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // fontconfig expects both substitutions to be applied before a match.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return false;
    bool ok = false;
    FcChar8* file = nullptr;
    // The strings belong to the found pattern, so they are copied before it is destroyed.
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        FcChar8* name = nullptr;
        std::string first;
        // A font can carry several family names; a match on any of them counts, without regard to
        // ASCII case.
        for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            const std::string n = reinterpret_cast<const char*>(name);
            if (i == 0) first = n;
            if (Lower(n) == Lower(family)) {
                first = n;
                ok = true;
            }
        }
        // With accept_any whatever came back is taken. The result is written only here, so a
        // failed try leaves it alone.
        if (ok || accept_any) {
            ok = true;
            out.file = reinterpret_cast<const char*>(file);
            out.family = first;
            int index = 0;
            FcPatternGetInteger(found, FC_INDEX, 0, &index);
            out.index = index;
            int weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
            int slant = FC_SLANT_ROMAN;
            FcPatternGetInteger(found, FC_SLANT, 0, &slant);
            // A demibold file already counts as bold, so Get does not thicken it again.
            out.bold = weight >= FC_WEIGHT_DEMIBOLD;
            out.italic = slant != FC_SLANT_ROMAN;
        }
    }
    FcPatternDestroy(found);
    return ok;
}

bool Resolve(const std::string& requested, bool bold, bool italic, Match& out) {
    // Keyed by style and name in lower case. Fallback answers are stored too, so an unknown name
    // costs its failed lookups once; a complete failure is not stored and is tried again.
    static std::map<std::tuple<std::string, bool, bool>, Match> cache;
    const auto key = std::make_tuple(Lower(requested), bold, italic);
    if (const auto it = cache.find(key); it != cache.end()) {
        out = it->second;
        return true;
    }
    const std::string lower = Lower(requested);
    bool ok = false;
    // The order is the requested family, the sans face, the fallback face, and last anything
    // fontconfig offers. Each step runs only while none before it has answered.
    if (!IsDeviceSansName(lower)) ok = MatchFamily(requested, bold, italic, out, false);
    if (!ok) ok = MatchFamily(kSansFace, bold, italic, out, false);
    if (!ok) ok = MatchFamily(kFallbackFace, bold, italic, out, false);
    if (!ok) ok = MatchFamily(kSansFace, bold, italic, out, true);
    if (ok) cache[key] = out;
    return ok;
}

int RoundDiv(long long num, long long den) {
    if (den == 0) return 0;
    // Rounds to the nearest integer, halves away from zero, for a positive den: 7 / 2 gives (14 +
    // 2) / 4 = 4, and -7 / 2 gives (-14 - 2) / 4 = -4.
    return static_cast<int>((num * 2 + (num >= 0 ? den : -den)) / (2 * den));
}

// Weak references, so the table lets requests share a live instance but does not keep it open.
std::map<std::string, std::weak_ptr<const FontInstance>>& Instances() {
    static std::map<std::string, std::weak_ptr<const FontInstance>> instances;
    return instances;
}

// Cuts blank rows and columns off a rendered glyph, so that its box is its
// ink (the B width) exactly; a glyph without ink keeps no bitmap.
void Trim(Glyph& g, int bpp) {
    // An LCD pixel has three bytes, and a single non-zero one keeps its column.
    auto blank_column = [&](int x) {
        for (int y = 0; y < g.height; ++y)
            for (int k = 0; k < bpp; ++k)
                if (g.coverage[(static_cast<size_t>(y) * g.width + x) * bpp + k]) return false;
        return true;
    };
    auto blank_row = [&](int y) {
        for (size_t i = static_cast<size_t>(y) * g.width * bpp; i < static_cast<size_t>(y + 1) * g.width * bpp; ++i)
            if (g.coverage[i]) return false;
        return true;
    };
    int x0 = 0, x1 = g.width, y0 = 0, y1 = g.height;
    while (y0 < y1 && blank_row(y0)) ++y0;
    while (y1 > y0 && blank_row(y1 - 1)) --y1;
    // All rows are blank, as for a space. The advance is not touched, so the glyph still takes up
    // its width in a line.
    if (y0 == y1) {
        g.width = g.height = 0;
        g.left = g.top = 0;
        g.coverage.clear();
        return;
    }
    while (x0 < x1 && blank_column(x0)) ++x0;
    while (x1 > x0 && blank_column(x1 - 1)) --x1;
    if (x0 == 0 && x1 == g.width && y0 == 0 && y1 == g.height) return;
    std::vector<uint8_t> cut(static_cast<size_t>(x1 - x0) * (y1 - y0) * bpp);
    for (int y = y0; y < y1; ++y)
        std::copy_n(g.coverage.data() + (static_cast<size_t>(y) * g.width + x0) * bpp, (x1 - x0) * bpp,
                    cut.data() + static_cast<size_t>(y - y0) * (x1 - x0) * bpp);
    g.coverage = std::move(cut);
    // left grows to the right and top counts upwards from the baseline, so cut columns are added
    // and cut rows subtracted. A glyph at left 0, top 12 that loses one column and two rows ends
    // at left 1, top 10.
    g.left += x0;
    g.top -= y0;
    g.width = x1 - x0;
    g.height = y1 - y0;
}

}  // namespace

// The FreeType state of an instance. It has no destructor of its own: the faces are closed by
// ~FontInstance.
struct FontInstance::Private {
    FT_Face face = nullptr;
    // The fallback sans face at the same size, for characters the face lacks;
    // opened on first need.
    // One face a fallback family, opened on first need; null where it is
    // missing or is the face itself.
    std::vector<FT_Face> fallbacks;
    // Set on the first try even if nothing is found, so missing families are not looked up again.
    bool fallbacks_tried = false;
    FT_Int32 load_flags = 0;
    FT_Render_Mode render_mode = FT_RENDER_MODE_NORMAL;
    FT_Pos embolden = 0;  // outline emboldening in 26.6 when the file has no bold
    bool oblique = false;
};

FontInstance::FontInstance(std::unique_ptr<Private> p) : p_(std::move(p)) {}

FontInstance::~FontInstance() {
    if (p_ && p_->face) FT_Done_Face(p_->face);
    if (p_)
        for (FT_Face face : p_->fallbacks)
            if (face) FT_Done_Face(face);
}

// Finds or builds the instance for a font description. The name is resolved to a file, a key looks
// for a live instance, and failing that the file is opened, scaled and measured. Returns null when
// no font is found or its file cannot be opened.
std::shared_ptr<const FontInstance> FontInstance::Get(const LOGFONTW& font) {
    // A name may fill lfFaceName without a terminator, so the scan also stops at LF_FACESIZE.
    size_t n = 0;
    while (n < LF_FACESIZE && font.lfFaceName[n]) ++n;
    const std::string requested = kernel::Utf8FromUtf16(std::u16string_view(font.lfFaceName, n));
    const bool bold = font.lfWeight >= FW_SEMIBOLD;
    const bool italic = font.lfItalic != 0;
    Match match;
    if (!Resolve(requested, bold, italic, match)) return nullptr;

    // Heights beyond a screen's size make no sense and would only cost memory.
    constexpr LONG kMaxHeight = 1024;
    LONG height = std::clamp<LONG>(font.lfHeight, -kMaxHeight, kMaxHeight);
    if (height == 0) height = SystemFontHeight();
    const BYTE quality = font.lfQuality;
    const int mode = quality == NONANTIALIASED_QUALITY                                       ? 1
                     : (quality == CLEARTYPE_QUALITY || quality == CLEARTYPE_COMPAT_QUALITY) ? 2
                                                                                             : 0;
    const bool embolden = bold && !match.bold;
    const bool oblique = italic && !match.italic;
    // The key holds the file and not the requested name, so two names that resolve to one file can
    // share an instance. The weight is part of it because the metrics report it and FallbackFor
    // picks its faces by it.
    const std::string key = match.file + '#' + std::to_string(match.index) + '#' + std::to_string(height) + '#' +
                            std::to_string(mode) + '#' + std::to_string(embolden) + std::to_string(oblique) + '#' +
                            std::to_string(bold ? 700 : 400);
    auto& instances = Instances();
    if (const auto it = instances.find(key); it != instances.end())
        if (auto live = it->second.lock()) return live;

    auto p = std::make_unique<Private>();
    if (FT_New_Face(Lib().ft, match.file.c_str(), match.index, &p->face) != 0) return nullptr;
    FT_Face face = p->face;
    const long upem = face->units_per_EM ? face->units_per_EM : 2048;
    long win_ascent = face->ascender;
    long win_descent = -face->descender;
    long avg_width = 0;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        // The cell comes from the Windows ascent and descent of the OS/2 table where they are
        // given; with both at 0, FreeType's ascender and descender stay in use.
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            win_ascent = os2->usWinAscent;
            win_descent = os2->usWinDescent;
        }
        avg_width = os2->xAvgCharWidth;
    }
    long line_gap = 0;
    long hhea_ascent = face->ascender;
    long hhea_descent = face->descender;
    if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
        line_gap = hhea->Line_Gap;
        hhea_ascent = hhea->Ascender;
        hhea_descent = hhea->Descender;
    }
    const long cell_units = std::max(1L, win_ascent + win_descent);

    int ppem;
    int ascent;
    int descent;
    // A negative height is the em size, a positive one the whole cell. Take 2048 units per em,
    // ascent 1854 and descent 434. Height -16 gives ppem 16, ascent 14 and descent 3, a cell of
    // 17. Height 16 gives ppem 16 * 2048 / 2288 = 14, ascent 13 and descent 3.
    if (height < 0) {
        ppem = static_cast<int>(-height);
        ascent = RoundDiv(win_ascent * ppem, upem);
        descent = RoundDiv(win_descent * ppem, upem);
    } else {
        ppem = std::max(1, RoundDiv(static_cast<long long>(height) * upem, cell_units));
        ascent = RoundDiv(win_ascent * height, cell_units);
        // Taken as the remainder, so that ascent and descent add up to the requested height
        // despite rounding.
        descent = static_cast<int>(height) - ascent;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem));

    // The instance owns the face from here on, and its destructor closes it.
    std::unique_ptr<FontInstance> instance(new FontInstance(std::move(p)));
    Private& q = *instance->p_;
    // FT_LOAD_NO_BITMAP in each mode skips bitmaps embedded in the file, so that scalable glyphs
    // arrive as the outlines which the synthetic styles in Render need.
    switch (mode) {
        case 1:
            q.load_flags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO;
            q.render_mode = FT_RENDER_MODE_MONO;
            break;
        case 2:
            q.load_flags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LCD;
            q.render_mode = FT_RENDER_MODE_LCD;
            instance->format_ = GlyphFormat::Lcd;
            break;
        default:
            q.load_flags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL;
            q.render_mode = FT_RENDER_MODE_NORMAL;
            break;
    }
    // Synthetic bold thickens by one pixel and widens each advance by one.
    q.embolden = embolden ? 64 : 0;
    q.oblique = oblique;
    instance->family_ = kernel::Utf8ToUtf16Lossy(match.family);
    instance->file_ = match.file;
    instance->ppem_ = ppem;
    if (face->underline_thickness > 0)
        instance->underline_thickness_ = std::max(1, RoundDiv(face->underline_thickness * ppem, upem));
    // FreeType's position is negative below the baseline; this offset counts downwards and is at
    // least one pixel.
    instance->underline_offset_ = std::max(1, RoundDiv(-face->underline_position * ppem, upem));

    TEXTMETRICW& tm = instance->metrics_;
    tm.tmHeight = ascent + descent;
    tm.tmAscent = ascent;
    tm.tmDescent = descent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - ppem);
    // The line gap counts only as far as the Windows cell has not used it up already. With a gap
    // of 67 units and equal cell and hhea heights all of it stays: 67 * 16 / 2048 rounds to 1
    // pixel at ppem 16.
    const long external = std::max(0L, line_gap - (cell_units - (hhea_ascent - hhea_descent)));
    tm.tmExternalLeading = RoundDiv(external * ppem, upem);
    // Where the file gives no positive average, the advance of "x" serves.
    tm.tmAveCharWidth = avg_width > 0 ? RoundDiv(avg_width * ppem, upem) : instance->Advance(U'x');
    tm.tmMaxCharWidth = RoundDiv(face->max_advance_width * ppem, upem) + (embolden ? 1 : 0);
    tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = italic ? 1 : 0;
    tm.tmUnderlined = font.lfUnderline ? 1 : 0;
    tm.tmStruckOut = font.lfStrikeOut ? 1 : 0;
    const bool fixed = FT_IS_FIXED_WIDTH(face);
    // Against its name, TMPF_FIXED_PITCH marks variable pitch, so it is set when the face is not
    // fixed.
    tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                            (fixed ? FF_MODERN : FF_SWISS));
    tm.tmCharSet = ANSI_CHARSET;

    std::shared_ptr<const FontInstance> shared(instance.release());
    // Entries whose instance is gone are swept out only once the table holds 64. Live ones stay,
    // so it can grow beyond that.
    if (instances.size() >= 64) std::erase_if(instances, [](const auto& entry) { return entry.second.expired(); });
    instances[key] = shared;
    return shared;
}

// Each character is rendered on first use and then kept. Low codes sit in an array, the rest in a
// map; Render stores its result in the right one itself, which is why the array slot can be read
// straight after the call.
const Glyph& FontInstance::GlyphFor(char32_t code) const {
    if (code < latin_.size()) {
        if (!latin_[code]) Render(code);
        return *latin_[code];
    }
    if (const auto it = others_.find(code); it != others_.end()) return *it->second;
    return Render(code);
}

// Returns the first fallback face that has the character, or null. The faces are opened at the
// instance's own pixel size, so their glyphs fit beside the others.
FT_Face FontInstance::FallbackFor(char32_t code) const {
    if (!p_->fallbacks_tried) {
        p_->fallbacks_tried = true;
        const bool bold = metrics_.tmWeight >= FW_SEMIBOLD;
        for (const char* family : kFallbackFaces) {
            Match match;
            FT_Face face = nullptr;
            // MatchFamily is asked directly, because Resolve would answer a missing family with
            // the sans face. The instance's own file is skipped, as it has already been found to
            // lack the character.
            if (MatchFamily(family, bold, false, match, false) && match.file != file_ &&
                FT_New_Face(Lib().ft, match.file.c_str(), match.index, &face) == 0) {
                FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem_));
            } else {
                face = nullptr;
            }
            p_->fallbacks.push_back(face);
        }
    }
    for (FT_Face face : p_->fallbacks)
        if (face && FT_Get_Char_Index(face, code) != 0) return face;
    return nullptr;
}

// Builds and stores the glyph of one character from the face, a fallback face or, failing both, a
// box with the code in hex. The two name ranges are tested first and so win over a face that has
// glyphs there. If FreeType fails, the glyph stays without ink and is stored all the same.
const Glyph& FontInstance::Render(char32_t code) const {
    auto glyph = std::make_unique<Glyph>();
    FT_Face face = p_->face;
    const int bpp = format_ == GlyphFormat::Lcd ? 3 : 1;
    // Control characters have no ink and no width, as on the handheld.
    const bool control = code < 0x20 || code == 0x7F;
    // Index 0 means that the face lacks the character.
    FT_UInt index = control ? 0 : FT_Get_Char_Index(face, code);
    if (!control && index == 0) {
        if (FT_Face other = FallbackFor(code)) {
            face = other;
            index = FT_Get_Char_Index(other, code);
        }
    }
    // The subtraction recovers the byte: U+DCE9 is shown as E9.
    if (code >= kNameByteFirst && code <= kNameByteLast) {
        // A byte of a host name that is not UTF-8: the byte in hex.
        *glyph = HexBoxGlyph(code - kNameByteFirst + 0x80, 2, metrics_.tmAscent, bpp);
    } else if (code >= kNameReservedFirst && code < kNameReservedFirst + 0x80) {
        // A character a device name cannot hold: the character itself, or
        // its code where it is a control character.
        const char32_t c = code - kNameReservedFirst;
        *glyph = c >= 0x20 && c < 0x7F ? GlyphFor(c) : HexBoxGlyph(c, 2, metrics_.tmAscent, bpp);
    } else if (!control && index == 0) {
        // In no face at all.
        *glyph = HexBoxGlyph(code, code > 0xFFFF ? 6 : 4, metrics_.tmAscent, bpp);
    } else if (!control) {
        if (FT_Load_Glyph(face, index, p_->load_flags) == 0) {
            FT_GlyphSlot slot = face->glyph;
            if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
                // Only a horizontal strength is given, so the height stays the same. Both outline
                // changes must come before FT_Render_Glyph, which turns the outline into a bitmap.
                if (p_->embolden) FT_Outline_EmboldenXY(&slot->outline, p_->embolden, 0);
                if (p_->oblique) {
                    // In 16.16 fixed point, x gains 0x366A / 0x10000, about 0.21, of y: a point 10
                    // pixels above the baseline moves about 2 pixels to the right, and the
                    // baseline stays put.
                    FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
                    FT_Outline_Transform(&slot->outline, &shear);
                }
            }
            // The advance is in 26.6 units, and adding 32 rounds it: 470 gives 7 and 480 gives 8.
            // It is set before rendering, so a glyph that fails to render still takes up its
            // space.
            glyph->advance = static_cast<int>((slot->advance.x + 32) >> 6) + (p_->embolden ? 1 : 0);
            if (FT_Render_Glyph(slot, p_->render_mode) == 0) {
                const FT_Bitmap& bm = slot->bitmap;
                const bool lcd = bm.pixel_mode == FT_PIXEL_MODE_LCD;
                const int w = lcd ? static_cast<int>(bm.width / 3) : static_cast<int>(bm.width);
                const int h = static_cast<int>(bm.rows);
                glyph->left = slot->bitmap_left;
                glyph->top = slot->bitmap_top;
                glyph->width = w;
                glyph->height = h;
                glyph->coverage.assign(static_cast<size_t>(w) * h * bpp, 0);
                for (int y = 0; y < h; ++y) {
                    // Rows can be padded, so they are stepped by pitch and not by width.
                    const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
                    uint8_t* out = glyph->coverage.data() + static_cast<size_t>(y) * w * bpp;
                    for (int x = 0; x < w; ++x) {
                        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                            // Mono rows pack eight pixels into a byte, the leftmost in the highest
                            // bit: x = 10 is byte 1, mask 0x20.
                            const uint8_t v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                            for (int k = 0; k < bpp; ++k) out[x * bpp + k] = v;
                        } else if (lcd) {
                            for (int k = 0; k < 3; ++k) out[x * 3 + k] = row[x * 3 + k];
                        } else {
                            // The one grey value is repeated over the bpp bytes, so the coverage
                            // keeps the instance's format even if the bitmap is not LCD.
                            for (int k = 0; k < bpp; ++k) out[x * bpp + k] = row[x];
                        }
                    }
                }
                Trim(*glyph, bpp);
            }
        }
    }
    // Taken before the move. Only the pointer changes hands and the Glyph stays where it is, so
    // the reference still holds.
    const Glyph& ref = *glyph;
    if (code < latin_.size()) latin_[code] = std::move(glyph);
    else others_.emplace(code, std::move(glyph));
    return ref;
}

std::vector<std::u16string> FontFamilies() {
    Lib();
    // A set drops repeated names and sorts the rest.
    std::set<std::u16string> names;
    // Listed even if no such font is installed, because Resolve answers this name with the sans
    // face.
    names.insert(u"Tahoma");
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* set = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, set)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* name = nullptr;
            // Only a font's first name is listed, though MatchFamily accepts its other names too.
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
                names.insert(kernel::Utf8ToUtf16Lossy(reinterpret_cast<const char*>(name)));
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(set);
    FcPatternDestroy(pattern);
    return {names.begin(), names.end()};
}

}  // namespace gdi

// fontconfig keeps parts of its parsed configuration until the process
// ends; leak checking in sanitizer builds should not report them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
