// Font objects, font enumeration, metrics and text measurement.
#include "gdi/device_context.h"
#include "gdi/font_instance.h"
#include "gdi/gdi_object.h"
#include "gdi/text_paint.h"

#include <platform/kernel.h>

#include <algorithm>

using namespace gdi;

namespace {

// A negative count means the text ends at its terminator, which is not counted; any other count is
// taken as it is, so text of known length needs no terminator.
size_t Length(LPCWSTR text, int count) {
    if (count >= 0) return static_cast<size_t>(count);
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

// Folds ASCII letters only: "TAHOMA" matches "Tahoma", while accented or other letters must be
// identical.
bool SameFamily(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_unique<FontObject>();
    object->logfont = *font;
    // The caller's face name may fill its whole array without a terminator, so the last element is
    // forced to zero before the name is used.
    object->logfont.lfFaceName[LF_FACESIZE - 1] = 0;
    // The instance is looked up before the object enters the table, so a failure leaves no handle
    // behind and the unique_ptr frees the object.
    object->instance = FontInstance::Get(object->logfont);
    if (!object->instance) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddObject(std::move(object));
}

// Calls proc once for each matching family until it returns 0. The result is proc's last value, or
// 1 if no family matched. A null or empty family name matches them all.
int EnumFontFamiliesW(HDC, LPCWSTR family, FONTENUMPROCW proc, LPARAM param) {
    if (!proc) return 0;
    int result = 1;
    for (const std::u16string& name : FontFamilies()) {
        if (family && *family && !SameFamily(name, std::u16string_view(family))) continue;
        // Zero-filled, so names cut to the array size minus one below still end in a terminator.
        ENUMLOGFONTW elf{};
        LOGFONTW& lf = elf.elfLogFont;
        lf.lfHeight = -16;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        const size_t n = std::min<size_t>(name.size(), LF_FACESIZE - 1);
        std::copy_n(name.data(), n, lf.lfFaceName);
        std::copy_n(name.data(), std::min<size_t>(name.size(), LF_FULLFACESIZE - 1), elf.elfFullName);
        std::copy_n(u"Regular", 7, elf.elfStyle);
        TEXTMETRICW tm{};
        // The instance is chosen by the description filled in above, so this has to follow those
        // assignments. Without an instance the metrics stay zero.
        if (const auto instance = FontInstance::Get(lf)) tm = instance->Metrics();
        // TMPF_FIXED_PITCH is named backwards in the API: the bit is set for fonts of variable
        // pitch. A value of 0x27 has it set, giving VARIABLE_PITCH (2) with the family bits 0x20,
        // so 0x22.
        lf.lfPitchAndFamily = static_cast<BYTE>(
            (tm.tmPitchAndFamily & TMPF_FIXED_PITCH ? VARIABLE_PITCH : FIXED_PITCH) | (tm.tmPitchAndFamily & 0xF0));
        result = proc(&elf.elfLogFont, &tm, TRUETYPE_FONTTYPE, param);
        if (result == 0) break;
    }
    return result;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
    DeviceContext* d = DcOrError(dc);
    if (!d || !metrics || !d->Font()) return FALSE;
    *metrics = d->Font()->Metrics();
    // The instance is shared between fonts, so underline and strikeout are taken from the selected
    // font object's own description.
    const FontObject* f = FindFont(d->State().font);
    metrics->tmUnderlined = f && f->logfont.lfUnderline ? 1 : 0;
    metrics->tmStruckOut = f && f->logfont.lfStrikeOut ? 1 : 0;
    return TRUE;
}

int GetTextFaceW(HDC dc, int count, LPWSTR face) {
    DeviceContext* d = DcOrError(dc);
    if (!d || !d->Font()) return 0;
    const std::u16string& family = d->Font()->Family();
    // Without a buffer the result is the size needed, terminator included; with one, it is the
    // number of characters copied, terminator excluded.
    if (!face) return static_cast<int>(family.size() + 1);
    if (count <= 0) return 0;
    // One place is kept for the terminator: "Tahoma" with a count of 4 gives "Tah" and returns 3.
    const size_t n = std::min<size_t>(family.size(), static_cast<size_t>(count - 1));
    std::copy_n(family.data(), n, face);
    face[n] = 0;
    return static_cast<int>(n);
}

// Splits each advance so that A + B + C equals it. The caller's array needs last - first + 1
// entries.
BOOL GetCharABCWidthsW(HDC dc, UINT first, UINT last, ABC* widths) {
    DeviceContext* d = DcOrError(dc);
    if (!d || !widths || last < first || !d->Font()) return FALSE;
    const FontInstance& font = *d->Font();
    for (UINT c = first; c <= last; ++c) {
        const Glyph& g = font.GlyphFor(c);
        ABC& abc = widths[c - first];
        if (g.width == 0) {
            // A glyph without ink, such as a space, puts its whole advance in C.
            abc = ABC{0, 0, g.advance};
        } else {
            abc.abcA = g.left;
            abc.abcB = static_cast<UINT>(g.width);
            // With advance 8, left 1 and width 6, C is 1. It turns negative when the ink reaches
            // past the advance.
            abc.abcC = g.advance - g.left - g.width;
        }
    }
    return TRUE;
}

BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, int* widths) {
    DeviceContext* d = DcOrError(dc);
    if (!d || !widths || last < first || !d->Font()) return FALSE;
    const FontInstance& font = *d->Font();
    for (UINT c = first; c <= last; ++c) widths[c - first] = font.Advance(c);
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size) {
    // The limit of 0 has no effect here, because no fit count is requested.
    return GetTextExtentExPointW(dc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int max_extent, int* fit, int* partial, SIZE* size) {
    DeviceContext* d = DcOrError(dc);
    if (!d || !size || (!text && count != 0) || !d->Font()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const FontInstance& font = *d->Font();
    // Null text gets this far only with a count of 0, and measures as an empty string that still
    // has the font's height.
    const std::u16string_view s(text ? text : u"", text ? Length(text, count) : 0);
    int width = 0;
    int fitted = 0;
    // Steps by whole code points, while partial and fit are counted in UTF-16 units. Each unit of
    // a character gets the width after the complete character, so a surrogate pair is never split
    // by the fit count. Advances 7, 7, 9 with a limit of 15 give partial widths 7, 14, 23 and a
    // fit of 2; size still reports 23, the full width.
    for (size_t i = 0; i < s.size();) {
        size_t units = 1;
        width += font.Advance(CodePointAt(s, i, units));
        for (size_t k = 0; k < units; ++k) {
            if (partial) partial[i + k] = width;
            if (width <= max_extent) ++fitted;
        }
        i += units;
    }
    if (fit) *fit = fitted;
    size->cx = width;
    size->cy = font.Metrics().tmHeight;
    return TRUE;
}
