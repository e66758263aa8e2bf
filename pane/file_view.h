// A view draws the list band of a pane: its entries in columns, the cursor
// and the names, in the rectangle the pane gives it. The geometry here is
// what the pane uses for the cursor, scrolling and stylus hits.
#pragma once

#include "pane/drawing_resources.h"
#include "pane/file_entry.h"

#include <platform/api.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// What the file views and the pane's bands read from the pane that shows
// them. The file pane implements it; tests implement it over plain records.
class ViewOwner_c {
public:
    virtual ~ViewOwner_c() = default;

    virtual int32_t GetEntryCount() const = 0;
    virtual const FileEntry& GetEntry(int32_t index) const = 0;
    // -1 when there is no cursor.
    virtual int32_t GetCursor() const = 0;
    // The index of the first visible entry.
    virtual int32_t GetTop() const = 0;
    // The entry's small-icon index in the system image list, or -1.
    virtual int32_t GetIconIndex(int32_t index) = 0;

    // For the header band.
    virtual const std::u16string& GetPath() const = 0;
    virtual int32_t GetMarkedCount() const = 0;
    virtual uint64_t GetMarkedSize() const = 0;
    // The active pane's header has its own colour.
    virtual bool IsPaneActive() const = 0;
    // A short message the info line shows instead of the cursor entry's
    // details, until the cursor or the folder changes; empty for none.
    virtual std::u16string_view InfoNotice() const { return {}; }
};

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

// The five views a pane makes, in the order of the view index that the
// pane and its settings store.
inline constexpr int kViewCount = 5;

// 0 one column, 1 two columns, 2 three columns, 3 detailed, 4 detailed
// with time.
std::array<std::unique_ptr<FileView_c>, kViewCount> MakeFileViews(const DrawingResources_c& resources);
// The view's text in the pane's view menu.
const char16_t* ViewMenuText(int index);
