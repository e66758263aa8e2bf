/*
 * Works out where a pane's entries lie in the list rectangle and paints their names and the
 * cursor. The row height gives the rows per column, these give the page size, the page size
 * decides whether a scroll bar takes room, and the column width follows from that. EntryRect and
 * HitTest translate between entry index and pixels in opposite directions, so both must keep the
 * row step that DrawNames uses. Entries, cursor and top index are asked of the owner when needed,
 * and without an owner the list counts as empty.
 */
#include "pane/file_view.h"

#include "pane/file_view_full.h"
#include "pane/file_view_short.h"
#include "resources/command_registry.h"

#include "base/path_helpers.h"
#include "base/text_fitting.h"
#include "base/text_format.h"
#include "settings/colour_group.h"
#include "settings/settings_vars.h"

#include <algorithm>

namespace {

constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// The length is passed because a view need not end in a null; the rectangle is a copy because
// DrawTextW takes a pointer it may write through.
void DrawTextIn(HDC dc, std::u16string_view text, RECT rect, UINT format) {
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format);
}

// A name too wide for its rectangle, shortened in its middle so that its
// start, its end and its extension show. With separate extensions the
// extension keeps its place at the right and the base is shortened into
// the room left of it.
void DrawShortenedName(HDC dc, std::u16string_view name, const RECT& r, bool separateExt) {
    const int width = r.right - r.left;
    if (separateExt) {
        const NameParts parts = SplitExtension(name);
        // The dot is not drawn, but its width stays free as a gap. At width 100, an extension of
        // 20 and a dot of 3 leave room 77 and the split is used; an extension of 60 leaves 37,
        // less than half, and the whole name is shortened instead.
        const int room = width - TextWidth(dc, parts.extension) - TextWidth(dc, u".");
        if (!parts.base.empty() && !parts.extension.empty() && room >= width / 2) {
            const std::u16string base = FitTextInMiddle(dc, parts.base, room, false);
            DrawTextIn(dc, base, r, kLine | DT_LEFT);
            DrawTextIn(dc, parts.extension, r, kLine | DT_RIGHT);
            return;
        }
    }
    const std::u16string fitted = FitTextInMiddle(dc, name, width, true);
    DrawTextIn(dc, fitted, r, kLine | DT_LEFT);
}

}  // namespace

bool ClipTouches(const RECT& clip, int left, int top, int right, int bottom) {
    return left < clip.right && right > clip.left && top < clip.bottom && bottom > clip.top;
}

int TextWidth(HDC dc, std::u16string_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// The settings are kept as references, so they must outlive the view. The column count must not be
// zero, since ColumnWidth divides by it.
FileView_c::FileView_c(const DrawingResources_c& resources, int columns, const bool& fileIcon, const bool& separateExt)
    : resources_(resources), columns_(columns), fileIcon_(fileIcon), separateExt_(separateExt) {}

int FileView_c::RowHeight() const {
    const int th = resources_.TextHeight();
    return fileIcon_ ? std::max(th, resources_.SmallIconHeight()) : th;
}

// Rows are one pixel apart: a height of 100 with rows of 13 gives 98 / 14 = 7. The clamp covers a
// rectangle so low that the result turns negative.
int FileView_c::RowsPerColumn() const {
    const int rows = (rect_.bottom - rect_.top - 2) / (RowHeight() + 1);
    return std::max(rows, 0);
}

// Depends on the number of rows and not on the column width, so ColumnWidth can subtract it
// without going in circles.
int FileView_c::ScrollBarWidth() const {
    return Capacity() < EntryCount() ? std::max<int>(config::pane_slider_size_x, 0) : 0;
}

int FileView_c::ColumnWidth() const { return (rect_.right - rect_.left - ScrollBarWidth()) / columns_; }

// Counts x from 0, as HitTest does. The right edge is the column's last pixel, and later columns
// start one pixel in: a width of 77 gives 0 to 76, 78 to 153 and 155 to 230.
RECT FileView_c::ColumnRect(int column) const {
    const int cw = ColumnWidth();
    RECT r;
    r.left = column * cw + (column > 0 ? 1 : 0);
    r.right = column * cw + cw - 1;
    r.top = rect_.top;
    r.bottom = rect_.bottom;
    return r;
}

bool FileView_c::EntryRect(int32_t index, RECT& rect) const {
    const int32_t top = TopIndex();
    const int rows = RowsPerColumn();
    // With no rows the page is empty and this returns, so the divisions by rows below never meet a
    // zero.
    if (index < 0 || index >= EntryCount() || index < top || index >= top + rows * columns_) return false;
    const int32_t d = index - top;
    const int rh = RowHeight();
    const RECT column = ColumnRect(d / rows);
    rect.left = column.left + 1;
    rect.right = column.right - 1;
    // With rows of 13, 7 to a column and top 20, entry 29 has d 9: column 1, row 2, from 29 to 41
    // below the list's top. The outline's bottom edge then lies at 42, the same pixel line as the
    // top edge of the next row.
    rect.top = rect_.top + (d % rows) * (rh + 1) + 1;
    rect.bottom = rect.top + rh - 1;
    return true;
}

ViewHit FileView_c::HitTest(int x, int y) const {
    const int rows = RowsPerColumn();
    const int cw = ColumnWidth();
    // An empty page (a list lower than one row) has nothing to hit.
    if (y < rect_.top || y > rect_.bottom || rows == 0 || cw <= 0) return {};
    const int column = x / cw;
    // The clamp gives spare pixels below the last row to that row. At 30 pixels down, with rows of
    // 13, 29 / 14 is row 2.
    const int row = std::clamp((y - rect_.top - 1) / (RowHeight() + 1), 0, rows - 1);
    const int32_t index = TopIndex() + column * rows + row;
    const int32_t last = EntryCount() - 1;
    if (index > last) return {ViewHitKind::kBelowLast, last};
    return {ViewHitKind::kOnEntry, index};
}

// Must cover the same pixels as DrawCursor, or a moved cursor leaves traces behind. An entry off
// the page leaves the count at 0.
CursorArea FileView_c::CursorAreaOf(int32_t index) const {
    CursorArea area;
    RECT e;
    if (!EntryRect(index, e)) return area;
    if (config::pane_cursor_bar) {
        area.count = 1;
        area.rects[0] = RECT{e.left - 1, e.top - 1, e.right + 2, e.bottom + 2};
    } else {
        area.count = 4;
        area.rects[0] = RECT{e.left, e.top - 1, e.right + 1, e.top};            // top edge
        area.rects[1] = RECT{e.left, e.bottom + 1, e.right + 1, e.bottom + 2};  // bottom edge
        area.rects[2] = RECT{e.left - 1, e.top, e.left, e.bottom + 1};          // left edge
        area.rects[3] = RECT{e.right + 1, e.top, e.right + 2, e.bottom + 1};    // right edge
    }
    return area;
}

// The bar fills the whole row, so this has to run before the names are drawn.
void FileView_c::DrawCursor(HDC dc) const {
    if (!owner_) return;
    RECT e;
    if (!EntryRect(owner_->GetCursor(), e)) return;
    if (config::pane_cursor_bar) {
        const RECT bar{e.left - 1, e.top - 1, e.right + 2, e.bottom + 2};
        FillRect(dc, &bar, resources_.CursorBarBrush());
        return;
    }
    // Each edge is its own dash run and leaves the corner pixels out.
    const HGDIOBJ old = SelectObject(dc, resources_.CursorOutlinePen());
    DrawLine(dc, e.left, e.top - 1, e.right + 1, e.top - 1);
    DrawLine(dc, e.left, e.bottom + 1, e.right + 1, e.bottom + 1);
    DrawLine(dc, e.left - 1, e.top, e.left - 1, e.bottom + 1);
    DrawLine(dc, e.right + 1, e.top, e.right + 1, e.bottom + 1);
    SelectObject(dc, old);
}

// Covers the cursor only where it stands now, so a move takes one call before it and one after.
void FileView_c::InvalidateCursor(HWND window, bool erase) const {
    if (!owner_) return;
    const CursorArea area = CursorAreaOf(owner_->GetCursor());
    for (int i = 0; i < area.count; ++i) InvalidateRect(window, &area.rects[i], erase ? TRUE : FALSE);
}

// A mark wins over the cursor, and the cursor over the plain colour. The outline cursor changes no
// colour. An owner must be set.
COLORREF FileView_c::TextColour(int32_t index) const {
    const FileEntry& entry = owner_->GetEntry(index);
    if (entry.IsMarked()) return colors::pane_font_marked;
    if (config::pane_cursor_bar && index == owner_->GetCursor())
        return entry.colourGroup ? entry.colourGroup->cursorNameColour : colors::pane_font_selected;
    return entry.colourGroup ? entry.colourGroup->nameColour : colors::pane_font;
}

// Measures and draws with the font the caller has selected. Rows skipped by the clip test still
// count in the result, so a next column can go on from it.
int32_t FileView_c::DrawNames(HDC dc, const RECT& column, int32_t first, int margin) const {
    const int rows = RowsPerColumn();
    const int rh = RowHeight();
    const int32_t count = EntryCount();
    const int iconWidth = resources_.SmallIconWidth();
    const HGDIOBJ oldPen = SelectObject(dc, resources_.OverflowPen());
    // Rows far from the clip box are skipped: a cursor step repaints two
    // rows. A glyph may reach into the next row (an accent above a capital),
    // so rows one row away still draw.
    RECT clip{};
    GetClipBox(dc, &clip);
    int32_t index = first;
    for (int i = 0; i < rows && index < count; ++i, ++index) {
        RECT r{column.left + 1, column.top + i * (rh + 1) + 1, column.right - margin, 0};
        r.bottom = r.top + rh;
        if (!ClipTouches(clip, column.left, r.top - rh, column.right + 1, r.bottom + rh)) continue;
        if (fileIcon_ && r.right - column.left - 1 >= iconWidth) {
            const int32_t icon = owner_->GetIconIndex(index);
            // An unknown icon keeps its space.
            if (icon != -1)
                ImageList_Draw(resources_.SmallIcons(), icon, dc, r.left,
                               r.top + (rh - resources_.SmallIconHeight()) / 2, ILD_TRANSPARENT);
            r.left += iconWidth + 1;
        }
        const FileEntry& entry = owner_->GetEntry(index);
        SetTextColor(dc, TextColour(index));
        std::u16string drawn;
        const std::u16string_view name = VisibleName(entry.Name(), drawn);
        const bool tooWide = r.right - r.left < TextWidth(dc, name);
        if (tooWide) {
            DrawShortenedName(dc, name, r, separateExt_ && !entry.IsFolder());
            DrawLine(dc, r.right + 1, r.top, r.right + 1, r.bottom);
        } else if (!separateExt_ || entry.IsFolder()) {
            DrawTextIn(dc, name, r, kLine | DT_NOCLIP);
        } else {
            const NameParts parts = SplitExtension(name);
            // The whole name fits in r, so the base and the extension at its two ends do not
            // overlap.
            DrawTextIn(dc, parts.base, r, kLine | DT_LEFT | DT_NOCLIP);
            DrawTextIn(dc, parts.extension, r, kLine | DT_RIGHT | DT_NOCLIP);
        }
    }
    SelectObject(dc, oldPen);
    return index;
}

std::array<std::unique_ptr<FileView_c>, kViewCount> MakeFileViews(const DrawingResources_c& resources) {
    return {std::make_unique<FileView1C_c>(resources), std::make_unique<FileView2C_c>(resources),
            std::make_unique<FileView3C_c>(resources), std::make_unique<FileViewFull_c>(resources, false),
            std::make_unique<FileViewFull_c>(resources, true)};
}

// ViewMenuText finds a view's command by adding its index to kViewFirst, so the ids must match the
// views in number.
static_assert(kViewCount == command_id::kViewLast - command_id::kViewFirst + 1, "one view menu item per view");

const char16_t* ViewMenuText(int index) {
    if (index < 0 || index >= kViewCount) return u"";
    return FindCommandRow(command_id::kViewFirst + index)->text.data();
}
