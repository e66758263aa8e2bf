/*
 * Draws the detailed list: one column of names with the size, the date and optionally the time to
 * its right. Draw prepares the context, has Details measure the columns for the page now shown,
 * then paints the cursor, the separators, the details row by row and last the names through the
 * base class. Details gives up columns until the names have MinimumNameWidth, so the drawing only
 * asks which columns are left.
 */
#include "pane/file_view_full.h"

#include "base/text_format.h"
#include "settings/settings_vars.h"

#include <algorithm>

namespace {

constexpr UINT kRightLine = DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOCLIP | DT_NOPREFIX;

void DrawRight(HDC dc, const std::u16string& text, int left, int top, int right, int bottom) {
    RECT r{left, top, right, bottom};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, kRightLine);
}

}  // namespace

FileViewFull_c::FileViewFull_c(const DrawingResources_c& resources, bool withTime)
    : FileView_c(resources, 1, config::pane_full_file_icon, config::pane_full_separate_ext), withTime_(withTime) {}

DetailColumns FileViewFull_c::Details(HDC dc) const {
    // The widest texts there can be, with every digit as wide as the widest.
    const SYSTEMTIME sample{9999, 12, 5, 31, 23, 59, 59, 0};
    const PaneFont_c& font = resources_.Font();
    DetailColumns d;
    d.timeWidth = font.DigitRuleWidth(dc, FormatShortTime(sample));
    d.dateWidth = font.DigitRuleWidth(dc, FormatShortDate(sample));
    d.sizeWidth = std::max(
        {font.DigitRuleWidth(dc, u"9999 M"), font.DigitRuleWidth(dc, u"9999 K"), font.DigitRuleWidth(dc, u"999999")});
    // Sizes in gigabytes can be wider still; the column widens for those on
    // the page, so that no size text reaches into the names.
    if (const ViewOwner_c* owner = Owner()) {
        const int32_t top = TopIndex();
        const int32_t end = std::min(EntryCount(), top + RowsPerColumn());
        for (int32_t i = std::max(top, 0); i < end; ++i) {
            const FileEntry& entry = owner->GetEntry(i);
            // Folders show a fixed text instead of a size, and sizes under 4 GB are taken to fit
            // the samples above.
            if (entry.IsFolder() || entry.Size() < (uint64_t{1} << 32)) continue;
            d.sizeWidth = std::max(d.sizeWidth, font.DigitRuleWidth(dc, FormatSize(entry.Size(), false)));
        }
    }
    const RECT c = ColumnRect(0);
    d.right = c.right;
    const int minimum = MinimumNameWidth(dc);
    d.time = withTime_;
    // Lays the columns out from the right and drops one per pass until the names have room. With
    // widths 30, 50 and 40 for time, date and size, a minimum of 60 and a column from 0 to 160,
    // the first pass ends with namesRight at 30. Without the time, the date moves to 110 to 160
    // and the size to 67 to 107, and namesRight is 63, which is enough.
    for (;;) {
        int x = d.right;
        if (d.time) x -= d.timeWidth + 3;
        d.dateRight = x;
        d.dateLeft = x - d.dateWidth;
        if (d.date) x = d.dateLeft - 3;
        d.sizeRight = x;
        d.sizeLeft = x - d.sizeWidth;
        if (d.size) x = d.sizeLeft - 3;
        d.namesRight = x - 1;
        if (d.namesRight - c.left >= minimum || !(d.time || d.date || d.size)) break;
        if (d.time) d.time = false;
        else if (d.date) d.date = false;
        else d.size = false;
    }
    return d;
}

int FileViewFull_c::MinimumNameWidth(HDC dc) const {
    // The icon, when the names show one, comes on top of the text's room.
    const int icon = config::pane_full_file_icon ? resources_.SmallIconWidth() + 1 : 0;
    return resources_.Font().DigitRuleWidth(dc, u"000000") + icon;
}

void FileViewFull_c::Draw(HDC dc) {
    ViewOwner_c* owner = Owner();
    if (!owner) return;
    const int saved = SaveDC(dc);
    // Details measures with the font held by the context, so the font is selected before that
    // call.
    SelectObject(dc, resources_.Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    const RECT c = ColumnRect(0);
    const RECT fill{c.left, c.top, c.right + 1, c.bottom - 1};
    FillRect(dc, &fill, resources_.BackBrush());
    SelectObject(dc, resources_.DetailSeparatorPen());
    const DetailColumns d = Details(dc);
    // The cursor comes first because its bar would cover texts and separators. It puts the
    // separator pen back, which the lines below need.
    DrawCursor(dc);

    const int r = d.right;
    if (d.size && d.sizeLeft - 2 >= c.left) DrawLine(dc, d.sizeLeft - 2, c.top, d.sizeLeft - 2, c.bottom - 1);
    if (d.date && d.dateLeft - 2 >= c.left) DrawLine(dc, d.dateLeft - 2, c.top, d.dateLeft - 2, c.bottom - 1);
    if (d.time && r - d.timeWidth - 2 > c.left)
        DrawLine(dc, r - d.timeWidth - 2, c.top, r - d.timeWidth - 2, c.bottom - 1);

    const int rows = RowsPerColumn();
    const int rh = RowHeight();
    const int32_t top = TopIndex();
    const int32_t count = EntryCount();
    RECT clip{};
    GetClipBox(dc, &clip);
    for (int i = 0; i < rows && top + i < count; ++i) {
        const int32_t index = top + i;
        const FileEntry& entry = owner->GetEntry(index);
        const int y = c.top + i * (rh + 1) + 1;
        if (!ClipTouches(clip, c.left, y - rh, c.right + 1, y + 2 * rh)) continue;  // as the names
        SetTextColor(dc, TextColour(index));
        // The parent entry is no file found in the folder, so it shows neither date nor time.
        if (!entry.IsParent()) {
            const SYSTEMTIME local = LocalTimeOf(entry.ftLastWriteTime);
            if (d.time && c.left < r) DrawRight(dc, FormatShortTime(local), r - d.timeWidth, y, r, y + rh);
            if (d.date && c.left < d.dateRight)
                DrawRight(dc, FormatShortDate(local), d.dateLeft, y, d.dateRight, y + rh);
        }
        if (d.size && c.left < d.sizeRight)
            DrawRight(dc, entry.IsFolder() ? u"<DIR>" : FormatSize(entry.Size(), false), d.sizeLeft, y, d.sizeRight,
                      y + rh);
    }

    // The names start at the same top entry and use the same row step as the details, which keeps
    // both on one line.
    if (d.namesRight > c.left) DrawNames(dc, RECT{c.left, c.top, d.namesRight, c.bottom}, top, 1);
    RestoreDC(dc, saved);
}
