// A view draws the list band of a pane: its entries in columns, the cursor
// and the names, in the rectangle the pane gives it. The geometry here is
// what the pane uses for the cursor, scrolling and stylus hits.
#pragma once

#include "pane/drawing_resources.h"
#include "pane/view_owner.h"

#include <platform/api.h>

#include <cstdint>

enum class ViewHitKind { kNone, kOnEntry, kBelowLast };

struct ViewHit {
    ViewHitKind kind = ViewHitKind::kNone;
    int32_t index = -1;
};

// The pixels a cursor covers: the bar, or the four edges of the outline.
struct CursorArea {
    int count = 0;
    RECT rects[4] = {};
};

class FileView_c {
public:
    // `fileIcon` and `separateExt` are the view's settings, read at every draw.
    FileView_c(const DrawingResources_c& resources, int columns, const bool& fileIcon, const bool& separateExt);
    virtual ~FileView_c() = default;
    FileView_c(const FileView_c&) = delete;
    FileView_c& operator=(const FileView_c&) = delete;

    virtual void Draw(HDC dc) = 0;

    // The list rectangle in pane client coordinates.
    void SetRect(const RECT& rect) { rect_ = rect; }
    const RECT& Rect() const { return rect_; }
    void SetOwner(ViewOwner_c* owner) { owner_ = owner; }
    ViewOwner_c* Owner() const { return owner_; }
    int Columns() const { return columns_; }

    int RowHeight() const;
    int RowsPerColumn() const;
    int Capacity() const { return RowsPerColumn() * columns_; }
    // Width taken by the scroll bar: shown when the entries exceed a page.
    int ScrollBarWidth() const;
    int ColumnWidth() const;
    RECT ColumnRect(int column) const;
    // False when the entry is not on the page.
    bool EntryRect(int32_t index, RECT& rect) const;
    ViewHit HitTest(int x, int y) const;

    // The cursor's pixels; none when the cursor entry is not on the page.
    CursorArea CursorAreaOf(int32_t index) const;
    void DrawCursor(HDC dc) const;
    void InvalidateCursor(HWND window, bool erase) const;

protected:
    int32_t EntryCount() const { return owner_ ? owner_->GetEntryCount() : 0; }
    int32_t TopIndex() const { return owner_ ? owner_->GetTop() : 0; }
    // The colour of an entry's name and details.
    COLORREF TextColour(int32_t index) const;
    // Names of one column from entry `first` on; returns the entry after
    // the last one drawn.
    int32_t DrawNames(HDC dc, const RECT& column, int32_t first, int margin) const;

    const DrawingResources_c& resources_;

private:
    RECT rect_{};
    ViewOwner_c* owner_ = nullptr;
    int columns_;
    const bool& fileIcon_;
    const bool& separateExt_;
};

// Width of a text in the context's current font.
int TextWidth(HDC dc, std::u16string_view text);
// Whether the rectangle (left, top, right, bottom) meets the clip box.
bool ClipTouches(const RECT& clip, int left, int top, int right, int bottom);
// One line from `from` to `to` (exclusive) with the current pen.
void DrawLine(HDC dc, int x1, int y1, int x2, int y2);
