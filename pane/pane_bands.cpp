/*
 * Works out where the header, list and info line of a pane lie, and paints the header, its buttons
 * and the info line. ComputePaneLayout derives the rectangles from the pane's size, the text
 * height and the bitmap sizes; the drawing functions take that finished layout and ask the view
 * owner for the path, marks and cursor entry. A layout therefore has to be computed again when the
 * size, font or bitmaps change. A path or name that is too long is cut at its left end, with a
 * vertical line marking the cut.
 */
#include "pane/pane_bands.h"

#include "base/text_format.h"
#include "pane/file_view.h"
#include "settings/settings_vars.h"

#include <algorithm>
#include <string>

namespace {

// DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX keeps an "&" in a file name from
// being taken as an underline mark.
constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// The length is passed along because a string view need not end in a null character.
void DrawTextIn(HDC dc, std::u16string_view text, RECT rect, UINT format) {
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format);
}

// Font, transparent text and a context restored afterwards.
class TextScope_c {
public:
    // The state is saved before anything is selected, so the destructor also undoes pens and text
    // colours set later in the scope, on early returns too.
    TextScope_c(HDC dc, const DrawingResources_c& resources) : dc_(dc), saved_(SaveDC(dc)) {
        SelectObject(dc, resources.Font().Handle());
        SetBkMode(dc, TRANSPARENT);
    }
    ~TextScope_c() { RestoreDC(dc_, saved_); }
    TextScope_c(const TextScope_c&) = delete;
    TextScope_c& operator=(const TextScope_c&) = delete;

private:
    HDC dc_;
    int saved_;
};

}  // namespace

PaneLayout ComputePaneLayout(int width, int height, const DrawingResources_c& resources) {
    const HeaderBitmaps& b = resources.Bitmaps();
    const SIZE maximize = BitmapSize(b.maximize), restore = BitmapSize(b.restore);
    const SIZE drive = BitmapSize(b.drive), up = BitmapSize(b.up);
    const int th = resources.TextHeight();
    PaneLayout l;
    l.width = width;
    l.height = height;
    // The two extra pixels leave one free row above and one below the text.
    l.headerHeight = std::max({th + 2, maximize.cy, restore.cy, drive.cy, up.cy});
    l.infoHeight = config::pane_fileinfo_icon ? std::max(th, resources.SmallIconHeight()) : th;
    const int hh = l.headerHeight;
    l.header = RECT{0, 0, width, hh};
    // Bottom edges are exclusive. With a height of 200, a header of 16 and an info height of 14,
    // the header fills rows 0 to 15, its line is row 16, the list has rows 17 to 183 and the info
    // band starts at 184. DrawInfoLine puts its separator on row 183, the last one of the list
    // rectangle.
    l.list = RECT{0, hh + 1, width, height - l.infoHeight - 2};
    l.info = RECT{0, height - l.infoHeight - 2, width, height};
    // The wider of the two pictures counts, so the button keeps its place when the pane switches
    // between maximized and restored.
    const int maximizeWidth = std::max(maximize.cx, restore.cx);
    l.maximizeButton = RECT{width - maximizeWidth, 0, width, hh};
    l.driveButton = RECT{0, 0, drive.cx, hh};
    const int m = l.maximizeButton.left;
    // One pixel stays free between the two buttons. With a width of 240 and all pictures 16 wide,
    // the maximize button starts at 224, the up button spans 207 to 223 and the header text 16 to
    // 207.
    l.upButton = RECT{m - up.cx - 1, 0, m - 1, hh};
    l.headerText = RECT{l.driveButton.right, 0, l.upButton.left, hh};
    return l;
}

void FillHeaderBand(HDC dc, const DrawingResources_c& resources, const PaneLayout& layout, bool active) {
    FillRect(dc, &layout.header, resources.HeaderBrush(active));
    const HGDIOBJ old = SelectObject(dc, resources.SeparatorPen());
    DrawLine(dc, 0, layout.headerHeight, layout.width, layout.headerHeight);
    SelectObject(dc, old);
}

void DrawHeader(HDC dc, const DrawingResources_c& resources, const PaneLayout& layout, const ViewOwner_c& owner) {
    FillHeaderBand(dc, resources, layout, owner.IsPaneActive());
    TextScope_c scope(dc, resources);
    SelectObject(dc, resources.OverflowPen());
    const RECT& t = layout.headerText;
    const bool marked = owner.GetMarkedCount() > 0;
    // Right limit of the space left for the path; it moves left when a summary is drawn.
    int x = t.right;
    if (marked) {
        const std::u16string summary = FormatMarkedSummary(owner.GetMarkedSize(), owner.GetMarkedCount());
        const int sw = TextWidth(dc, summary);
        SetTextColor(dc, colors::pane_font_marked_summary);
        // With the text area from 16 to 207 and a summary 60 wide, 191 - 60 - 3 is positive: the
        // summary goes to 146 to 206 and the path gets 17 to 144.
        if (t.right - t.left - sw - 3 > 0) {
            DrawTextIn(dc, summary, RECT{t.right - sw - 1, t.top + 1, t.right - 1, t.bottom - 1}, kLine | DT_NOCLIP);
            x = t.right - sw - 1;
        } else {
            DrawTextIn(dc, summary, RECT{t.left + 1, t.top + 1, t.right - 3, t.bottom - 1}, kLine);
            DrawLine(dc, t.right - 2, t.top + 1, t.right - 2, t.bottom - 1);
            // Leaves no width for the path, so the check below returns before drawing it. The
            // summary then has the whole area, cut at its right end.
            x = t.left + 1;
        }
    }
    SetTextColor(dc, colors::pane_font);
    if (marked && x - t.left - 3 <= 0) return;
    RECT p{t.left + 1, t.top + 1, x - 2, t.bottom - 1};
    const std::u16string& path = owner.GetPath();
    if (TextWidth(dc, path) <= p.right - p.left) {
        DrawTextIn(dc, path, p, kLine | DT_LEFT | DT_NOCLIP);
        return;
    }
    // Too long: the end, the innermost folder, stays visible.
    DrawLine(dc, p.left, p.top, p.left, p.bottom);
    // Moves the text off the marker line. Without DT_NOCLIP the right-aligned text is clipped at
    // this edge.
    p.left += 1;
    DrawTextIn(dc, path, p, kLine | DT_RIGHT);
}

std::u16string InfoDetailText(const FileEntry& entry) {
    // The parent entry shows no date or time. A file's text begins with a space, which keeps it
    // apart from the name to its left.
    if (entry.IsParent()) return u"<DIR>";
    const SYSTEMTIME local = LocalTimeOf(entry.ftLastWriteTime);
    std::u16string q = entry.IsFolder() ? u"<DIR>" : u"";
    q += u" ";
    if (!entry.IsFolder()) q += FormatSizeBrief(entry.Size());
    q += u" " + FormatShortDate(local) + u" " + FormatShortTime(local);
    return q;
}

void DrawInfoLine(HDC dc, const DrawingResources_c& resources, const PaneLayout& layout, ViewOwner_c& owner) {
    FillRect(dc, &layout.info, resources.BackBrush());
    const int w = layout.width, h = layout.height, ih = layout.infoHeight;
    {
        const HGDIOBJ old = SelectObject(dc, resources.SeparatorPen());
        DrawLine(dc, 0, h - ih - 3, w, h - ih - 3);
        SelectObject(dc, old);
    }
    // A notice takes the place of the entry's details, whatever the cursor is on.
    const std::u16string_view notice = owner.InfoNotice();
    if (!notice.empty()) {
        TextScope_c scope(dc, resources);
        SetTextColor(dc, colors::pane_font);
        DrawTextIn(dc, notice, RECT{1, h - ih - 1, w - 1, h - 1}, kLine | DT_LEFT | DT_END_ELLIPSIS);
        return;
    }
    const int32_t cursor = owner.GetCursor();
    // With an empty list or a cursor outside it, the band stays blank.
    if (cursor < 0 || cursor >= owner.GetEntryCount()) return;
    TextScope_c scope(dc, resources);
    SelectObject(dc, resources.OverflowPen());
    SetTextColor(dc, colors::pane_font);
    const FileEntry& entry = owner.GetEntry(cursor);
    const RECT i{1, h - ih - 1, w - 1, h - 1};
    RECT n = i;
    if (config::pane_fileinfo_icon) n.left += resources.SmallIconWidth() + 1;
    const std::u16string q = InfoDetailText(entry);
    DrawTextIn(dc, q, n, kLine | DT_RIGHT);
    // The details are drawn first and the name gets what remains. With a width of 240, a 16 pixel
    // icon and details 90 wide, the name has 18 to 149.
    n.right -= TextWidth(dc, q);
    if (n.right - n.left > 0) {
        std::u16string drawn;
        const std::u16string_view name = VisibleName(entry.Name(), drawn);
        if (TextWidth(dc, name) > n.right - n.left) {
            DrawLine(dc, n.left, n.top, n.left, n.bottom);
            n.left += 1;
            DrawTextIn(dc, name, n, kLine | DT_RIGHT);
        } else {
            DrawTextIn(dc, name, n, kLine | DT_LEFT | DT_NOCLIP);
        }
    }
    if (config::pane_fileinfo_icon) {
        const int32_t icon = owner.GetIconIndex(cursor);
        // An index of -1 draws no icon, but its space stays reserved.
        if (icon != -1) ImageList_Draw(resources.SmallIcons(), icon, dc, i.left, i.top, ILD_TRANSPARENT);
    }
}

HBITMAP HeaderButtonBitmap(const HeaderBitmaps& b, HeaderButton button, bool pressed, bool maximized) {
    switch (button) {
        case HeaderButton::kDrive: return pressed ? b.drivePressed : b.drive;
        case HeaderButton::kUp: return pressed ? b.upPressed : b.up;
        case HeaderButton::kMaximize: break;
    }
    // Only the maximize button gets here; the other two ignore `maximized`.
    if (maximized) return pressed ? b.restorePressed : b.restore;
    return pressed ? b.maximizePressed : b.maximize;
}

void DrawHeaderButton(HDC dc, const DrawingResources_c& resources, const RECT& rect, HBITMAP bitmap, bool active) {
    // The fill has to come first, as the header colour shows through where the bitmap has the
    // transparent colour.
    FillRect(dc, &rect, resources.HeaderBrush(active));
    const SIZE size = BitmapSize(bitmap);
    if (size.cx == 0) return;
    // The division drops the odd pixel: a 16 wide bitmap in a 19 wide button starts 1 pixel from
    // the left.
    const int x = rect.left + (rect.right - rect.left - size.cx) / 2;
    const int y = rect.top + (rect.bottom - rect.top - size.cy) / 2;
    TransparentImage(dc, x, y, size.cx, size.cy, bitmap, 0, 0, size.cx, size.cy, colors::pane_button_transparent);
}
