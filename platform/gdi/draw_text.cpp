// ExtTextOutW and DrawTextW.
#include "gdi/device_context.h"
#include "gdi/font_instance.h"
#include "gdi/gdi_object.h"
#include "gdi/rect_math.h"
#include "gdi/text_paint.h"

#include <platform/kernel.h>

#include <string>
#include <vector>

using namespace gdi;

// Draws one run of text. The alignment turns the given point into the top left of the text's cell,
// PaintText draws from there, and TA_UPDATECP moves the current position on for the next call.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx) {
    DeviceContext* d = FindDc(dc);
    const FontInstance* face = d ? d->Font() : nullptr;
    if (!face || (!text && count > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const FontInstance& font = *face;
    // A null text is allowed with a count of 0, so an ETO_OPAQUE call can paint just the
    // rectangle.
    const std::u16string_view s(text ? text : u"", text ? count : 0);
    const TEXTMETRICW& tm = font.Metrics();
    const UINT align = d->State().text_align;
    if (align & TA_UPDATECP) {
        x = d->State().position.x;
        y = d->State().position.y;
    }
    x = Clamped(x);
    y = Clamped(y);
    int width = 0;
    if (dx) {
        // The caller's spacing replaces the font's, so the alignment has to use its sum.
        for (size_t i = 0; i < s.size(); ++i) width += dx[i];
    } else {
        width = TextWidth(font, s);
    }
    int left = x;
    // TA_CENTER contains the TA_RIGHT bit, so it is compared whole and tested first; a plain mask
    // test would take right-aligned text as centred. TA_BASELINE and TA_BOTTOM below are related
    // in the same way.
    if ((align & TA_CENTER) == TA_CENTER) left = x - width / 2;
    else if (align & TA_RIGHT) left = x - width;
    int top = y;
    if ((align & TA_BASELINE) == TA_BASELINE) top = y - tm.tmAscent;
    else if (align & TA_BOTTOM) top = y - tm.tmHeight;

    Canvas canvas(*d);
    if (rect && (options & ETO_OPAQUE)) canvas.Fill(*rect, ToPixel(d->State().bk_color));
    if (rect && (options & ETO_CLIPPED)) canvas.Restrict(*rect);
    PaintText(*d, canvas, font, left, top, s, dx, -1);
    // The current position moves past the text; centred text leaves it.
    if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
        d->State().position.x = (align & TA_RIGHT) ? x - width : x + width;
    return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

namespace {

// Half-open range of units in the shown text, without the line break, and its width in pixels.
struct Line {
    size_t begin;
    size_t end;
    int width;
};

// Reusable buffers, so that drawing a text allocates nothing once warm.
struct Scratch {
    std::u16string shown;
    std::vector<int> advances;
    std::vector<Line> lines;
};

Scratch& Buffers() {
    // One set serves all calls, so its contents last only until the next DrawTextW, and calls must
    // not overlap.
    static Scratch scratch;
    return scratch;
}

// Advance of each unit of `s` from `from` on, with tabs expanded to stops
// every eight average characters when asked.
int Measure(const FontInstance& font, std::u16string_view s, size_t begin, size_t end, bool tabs,
            std::vector<int>& advances) {
    // The lower limit of 1 keeps the division by stop below from dividing by zero.
    const int stop = 8 * std::max<LONG>(1, font.Metrics().tmAveCharWidth);
    int width = 0;
    for (size_t i = begin; i < end;) {
        size_t units = 1;
        const char32_t c = CodePointAt(s, i, units);
        int a = font.Advance(c);
        // A tab reaches to the next stop: with stops every 40 pixels and 50 used, (50 / 40 + 1) *
        // 40 - 50 = 30. At exactly 40 it goes on to 80.
        if (tabs && c == u'\t') a = (width / stop + 1) * stop - width;
        advances[i] = a;
        // The second half of a surrogate pair gets 0, so sums over units count the pair once.
        if (units == 2) advances[i + 1] = 0;
        width += a;
        i += units;
    }
    return width;
}

int Sum(const std::vector<int>& advances, size_t begin, size_t end) {
    int w = 0;
    for (size_t i = begin; i < end; ++i) w += advances[i];
    return w;
}

}  // namespace

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    DeviceContext* d = FindDc(dc);
    if (!d || !rect || (!text && count != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t length = 0;
    // With a negative count the text ends at its NUL.
    if (count < 0) {
        while (text[length]) ++length;
    } else {
        length = static_cast<size_t>(count);
    }
    if (length == 0) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    const FontInstance* face = d->Font();
    if (!face) return 0;
    const FontInstance& font = *face;
    const TEXTMETRICW& tm = font.Metrics();
    Scratch& b = Buffers();
    const RECT box{Clamped(rect->left), Clamped(rect->top), Clamped(rect->right), Clamped(rect->bottom)};

    // Prefix characters: "&x" underlines x, "&&" shows one "&".
    b.shown.assign(text, length);
    // Index in the shown text, not in the source; -1 for none. With several prefixes the last one
    // wins.
    int underline = -1;
    if (!(format & DT_NOPREFIX)) {
        std::u16string& out = b.shown;
        size_t w = 0;
        for (size_t r = 0; r < length; ++r) {
            // An "&" at the very end has nothing to mark and is shown as it is. "&File" gives
            // "File" with underline 0; "A&&B" gives "A&B" with none.
            if (text[r] == u'&' && r + 1 < length) {
                ++r;
                if (text[r] != u'&') underline = static_cast<int>(w);
            }
            out[w++] = text[r];
        }
        out.resize(w);
    }
    std::u16string& s = b.shown;
    const bool tabs = format & DT_EXPANDTABS;
    b.advances.assign(s.size() + 3, 0);
    const int rect_width = box.right - box.left;

    // Break into lines.
    b.lines.clear();
    if (format & DT_SINGLELINE) {
        b.lines.push_back(Line{0, s.size(), Measure(font, s, 0, s.size(), tabs, b.advances)});
    } else {
        size_t start = 0;
        while (start <= s.size()) {
            size_t end = start;
            while (end < s.size() && s[end] != u'\r' && s[end] != u'\n') ++end;
            size_t next = end;
            // "\r\n" is one break, as is either character alone.
            if (next < s.size() && s[next] == u'\r') ++next;
            if (next < s.size() && s[next] == u'\n') ++next;
            Measure(font, s, start, end, tabs, b.advances);
            size_t from = start;
            if (format & DT_WORDBREAK) {
                // Break after the last space that keeps the line within the width.
                while (Sum(b.advances, from, end) > rect_width) {
                    // With six pixels per unit and a width of 30, "ab cde fg" breaks after "ab",
                    // since "ab cde" needs 36; "cde fg" needs 36 again and breaks after "cde".
                    int w = 0;
                    size_t cut = std::u16string::npos;
                    for (size_t i = from; i < end; ++i) {
                        // A space ending a line does not count towards its width.
                        if (s[i] == u' ') cut = i;
                        w += b.advances[i];
                        if (w > rect_width) break;
                    }
                    // A word wider than the line stays whole and overflows.
                    if (cut == std::u16string::npos || cut <= from) break;
                    b.lines.push_back(Line{from, cut, Sum(b.advances, from, cut)});
                    from = cut + 1;
                    while (from < end && s[from] == u' ') ++from;
                }
            }
            b.lines.push_back(Line{from, end, Sum(b.advances, from, end)});
            if (end >= s.size()) break;
            start = next;
        }
    }

    // Shorten a line that does not fit with "..." at its end.
    if ((format & DT_END_ELLIPSIS) && b.lines.size() == 1 && b.lines[0].width > rect_width) {
        const int dots = 3 * font.Advance(u'.');
        Line& line = b.lines[0];
        // Units are dropped until the dots fit. For ten units of 6 pixels, dots of 9 and a width
        // of 50, six stay: 36 + 9 = 45. A surrogate pair is not split, because dropping its
        // zero-width second half changes no width and the loop goes on.
        size_t end = line.end;
        int w = line.width;
        while (end > line.begin && w + dots > rect_width) w -= b.advances[--end];
        s.replace(end, line.end - end, u"...");
        // The text grows when fewer than three units were cut, so the advances must grow with it.
        b.advances.resize(s.size() + 3);
        for (size_t i = end; i < end + 3; ++i) b.advances[i] = font.Advance(u'.');
        line.end = end + 3;
        line.width = w + dots;
        // The marked character was cut off, and the mark would fall on the dots.
        if (underline >= static_cast<int>(end)) underline = -1;
    }

    const int line_height = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const int total = line_height * static_cast<int>(b.lines.size());
    int top = box.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) top = box.top + (box.bottom - box.top - line_height) / 2;
        else if (format & DT_BOTTOM) top = box.bottom - line_height;
    }

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : b.lines) widest = std::max(widest, l.width);
        // Only right and bottom are written. Returning before a Canvas exists means that measuring
        // reports no damage.
        rect->right = box.left + widest;
        rect->bottom = box.top + total;
        return total;
    }

    Canvas canvas(*d);
    if (!(format & DT_NOCLIP)) canvas.Restrict(box);
    int y = top;
    for (const Line& l : b.lines) {
        int x = box.left;
        if (format & DT_CENTER) x = box.left + (rect_width - l.width) / 2;
        else if (format & DT_RIGHT) x = box.right - l.width;
        // The mark is counted from the line's begin: an underline at 12 in a line that begins at
        // 10 becomes 2.
        const int mark = (underline >= static_cast<int>(l.begin) && underline < static_cast<int>(l.end))
                             ? underline - static_cast<int>(l.begin)
                             : -1;
        PaintText(*d, canvas, font, x, y, std::u16string_view(s).substr(l.begin, l.end - l.begin),
                  b.advances.data() + l.begin, mark);
        y += line_height;
    }
    // Distance from the top of the rectangle to the bottom of the last line, including any shift
    // from DT_VCENTER or DT_BOTTOM.
    return (top - box.top) + total;
}
