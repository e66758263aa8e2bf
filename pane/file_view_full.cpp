/*
 * Draws the one-column view with size, date and optionally time beside each name. Details measures
 * the columns from the right edge inwards, and Draw then lays down background, cursor, separators,
 * detail texts and names in that order. The names get the width that the details leave over and
 * are dropped when none is left.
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

// Each column is placed from the one to its right with a gap of 3. With the right edge at 239 and
// widths of 30 for time, 50 for date and 40 for size, the date spans 156 to 206 and the size 113
// to 153.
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
            if (entry.IsFolder() || entry.Size() < (uint64_t{1} << 32)) continue;
            d.sizeWidth = std::max(d.sizeWidth, font.DigitRuleWidth(dc, FormatSize(entry.Size(), false)));
        }
    }
    d.right = ColumnRect(0).right;
    d.dateRight = withTime_ ? d.right - d.timeWidth - 3 : d.right;
    d.dateLeft = d.dateRight - d.dateWidth;
    d.sizeRight = d.dateLeft - 3;
    d.sizeLeft = d.sizeRight - d.sizeWidth;
    return d;
}

void FileViewFull_c::Draw(HDC dc) {
    ViewOwner_c* owner = Owner();
    if (!owner) return;
    // RestoreDC at the end brings back font, pen, background mode and text colour in one step, so
    // a return added in between must restore too.
    const int saved = SaveDC(dc);
    SelectObject(dc, resources_.Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    const RECT c = ColumnRect(0);
    const RECT fill{c.left, c.top, c.right + 1, c.bottom - 1};
    FillRect(dc, &fill, resources_.BackBrush());
    SelectObject(dc, resources_.DetailSeparatorPen());
    const DetailColumns d = Details(dc);
    // Comes after the background, which would cover it, and before the texts, which must stay
    // readable on the bar.
    DrawCursor(dc);

    const int r = d.right;
    // The lines lie in the gaps between the columns: with the numbers given at Details, at 111,
    // 154 and 207. Each is left out when the pane is too narrow for it.
    if (d.dateLeft - d.sizeWidth - 5 >= c.left)
        DrawLine(dc, d.dateLeft - d.sizeWidth - 5, c.top, d.dateLeft - d.sizeWidth - 5, c.bottom - 1);
    if (d.dateLeft - 2 >= c.left) DrawLine(dc, d.dateLeft - 2, c.top, d.dateLeft - 2, c.bottom - 1);
    if (withTime_ && r - d.timeWidth - 2 > c.left)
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
        // The same row formula as in DrawNames, so that details and names share a line.
        const int y = c.top + i * (rh + 1) + 1;
        if (!ClipTouches(clip, c.left, y - rh, c.right + 1, y + 2 * rh)) continue;  // as the names
        SetTextColor(dc, TextColour(index));
        if (!entry.IsParent()) {
            const SYSTEMTIME local = LocalTimeOf(entry.ftLastWriteTime);
            if (withTime_ && c.left < r) DrawRight(dc, FormatShortTime(local), r - d.timeWidth, y, r, y + rh);
            if (c.left < d.dateRight) DrawRight(dc, FormatShortDate(local), d.dateLeft, y, d.dateRight, y + rh);
        }
        if (c.left < d.sizeRight)
            DrawRight(dc, entry.IsFolder() ? u"<DIR>" : FormatSize(entry.Size(), false), d.sizeLeft, y, d.sizeRight,
                      y + rh);
    }

    // The 9 or 6 stands for three or two gaps of 3. With the numbers from Details 129 is used, the
    // names' column ends at 109 and the size separator stands clear of it at 111.
    const int used = d.sizeWidth + d.dateWidth + (withTime_ ? d.timeWidth + 9 : 6);
    if (used < c.right - c.left) DrawNames(dc, RECT{c.left, c.top, c.right - used - 1, c.bottom}, top, 1);
    RestoreDC(dc, saved);
}
