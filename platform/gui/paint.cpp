// Invalidation and painting: every window has an invalid region in client
// coordinates; BeginPaint hands out a device context clipped to that region
// and to the window's visible region, straight on the screen's framebuffer.
#include "gui/paint.h"

#include "gdi/surface.h"
#include "gui/window_tree.h"

#include <platform/gdi.h>
#include <platform/kernel.h>

namespace gui {

namespace {

// Collects the areas of windows that need repainting and creates the device contexts used to draw
// them. AddInvalid and ClearInvalid keep each window's region in step with a shared count of
// windows that have one, which lets NextWindowToPaint return at once when there is nothing to do.
// The message queue asks that function for a window, and the WM_PAINT handler calls BeginPaint,
// which takes the region over and empties it, then EndPaint, which frees the context. Regions are
// kept in client coordinates while visibility is computed on the screen, so the code shifts
// between the two by the client origin.
POINT ClientOrigin(const Window& w) {
    const RECT c = ClientScreenRect(w);
    return POINT{c.left, c.top};
}

// Depth first, a window before its children. A hidden window rules out its whole subtree, and once
// the filter window is met everything below it qualifies.
Window* Paintable(Window& w, HWND filter, bool inFilter) {
    if (!w.Visible()) return nullptr;
    const bool in = inFilter || w.handle == filter || !filter;
    if (in && !w.invalid.Empty()) return &w;
    for (HWND c : w.children) {
        Window* cw = FindWindowRecord(c);
        if (!cw) continue;
        if (Window* found = Paintable(*cw, filter, in)) return found;
    }
    return nullptr;
}

}  // namespace

void AddInvalid(Window& w, Region area, bool erase) {
    area.Intersect(ClientRect(w));
    if (area.Empty()) return;
    Region visible = VisibleRegion(w, true);
    const POINT o = ClientOrigin(w);
    // Screen to client: with the client origin at (10, 20), a visible area starting at (15, 30)
    // becomes (5, 10).
    visible.Offset(-o.x, -o.y);
    area.Intersect(visible);
    if (area.Empty()) return;
    // Counted only on the change from empty to not empty. Every place that empties a region must
    // lower the count in turn, or NextWindowToPaint goes wrong.
    if (w.invalid.Empty()) ++WindowTable::Get().InvalidCount();
    w.invalid.Add(area);
    // Once asked for, erasing stays pending until the region is emptied, even if later calls pass
    // false.
    if (erase) w.erase = true;
}

void ClearInvalid(Window& w) {
    if (!w.invalid.Empty()) --WindowTable::Get().InvalidCount();
    w.invalid.Clear();
    w.erase = false;
}

void ClearInvalidTree(Window& w) {
    ClearInvalid(w);
    for (HWND c : w.children) {
        if (Window* cw = FindWindowRecord(c)) ClearInvalidTree(*cw);
    }
}

HWND NextWindowToPaint(HWND filter) {
    if (WindowTable::Get().InvalidCount() <= 0) return nullptr;
    for (HWND h : WindowTable::Get().TopLevel()) {
        Window* w = FindWindowRecord(h);
        if (!w) continue;
        if (Window* found = Paintable(*w, filter, false)) return found->handle;
    }
    return nullptr;
}

void DrawFrame(Window& w) {
    if (!w.Border() || !ShownOnScreen(w)) return;
    const Region& visible = VisibleRegion(w, false);
    if (visible.Empty()) return;
    const RECT s = ScreenRect(w);
    HDC dc = gdi::CreateScreenDC(POINT{s.left, s.top}, visible.Rects());
    if (!dc) return;
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const int wd = s.right - s.left;
    const int ht = s.bottom - s.top;
    // Right and bottom edges are exclusive: a 100 by 50 window gets its bottom line at y 49 and
    // its right line at x 99.
    const RECT edges[4] = {{0, 0, wd, 1}, {0, ht - 1, wd, ht}, {0, 0, 1, ht}, {wd - 1, 0, wd, ht}};
    for (const RECT& e : edges) FillRect(dc, &e, black);
    DeleteDC(dc);
}

void InvalidateScreenArea(const RECT& screen) {
    if (RectEmpty(screen)) return;
    for (HWND h : WindowTable::Get().All()) {
        Window* w = FindWindowRecord(h);
        if (!w || !ShownOnScreen(*w)) continue;
        const RECT ws = ScreenRect(*w);
        if (RectEmpty(RectIntersect(ws, screen))) continue;
        const POINT o = ClientOrigin(*w);
        // May reach outside the client area, even with negative coordinates; AddInvalid cuts it
        // down.
        AddInvalid(*w, Region(RectOffset(screen, -o.x, -o.y)), true);
        const RECT c = ClientScreenRect(*w);
        // The border lies outside the client area and so outside WM_PAINT. It is redrawn at once
        // when the area reaches beyond the client rectangle.
        if (w->Border() &&
            !(screen.left >= c.left && screen.top >= c.top && screen.right <= c.right && screen.bottom <= c.bottom)) {
            DrawFrame(*w);
        }
    }
}

}  // namespace gui

using gui::FindWindowRecord;
using gui::Region;
using gui::Window;

// A null window invalidates the whole screen, and with it every window shown there.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        const gdi::Surface& screen = gdi::ScreenSurface();
        gui::InvalidateScreenArea(RECT{0, 0, screen.width, screen.height});
        return TRUE;
    }
    Window* w = FindWindowRecord(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    gui::AddInvalid(*w, Region(rect ? *rect : gui::ClientRect(*w)), erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!rect) {
        gui::ClearInvalid(*w);
        return TRUE;
    }
    const bool had = !w->invalid.Empty();
    w->invalid.Subtract(*rect);
    // The count drops only if this call emptied the region; one that was already empty was not
    // counted.
    if (had && w->invalid.Empty()) {
        --gui::WindowTable::Get().InvalidCount();
        w->erase = false;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    if (rect) *rect = w->invalid.Box();
    (void)erase;
    return w->invalid.Empty() ? FALSE : TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !paint) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    *paint = PAINTSTRUCT{};
    // Region and erase flag are saved first because ClearInvalid resets both. Clearing before the
    // erase handler runs means that anything it invalidates is kept for a later WM_PAINT.
    const Region update = w->invalid;
    const bool erase = w->erase;
    gui::ClearInvalid(*w);

    const RECT client = gui::ClientScreenRect(*w);
    Region clip = update;
    clip.Offset(client.left, client.top);
    // Visibility is worked out again here, as windows may have moved since the area was
    // invalidated.
    clip.Intersect(gui::VisibleRegion(*w, true));
    HDC dc = gdi::CreateScreenDC(POINT{client.left, client.top}, clip.Rects());
    paint->hdc = dc;
    paint->rcPaint = gui::RectIntersect(update.Box(), gui::ClientRect(*w));
    if (erase && dc) {
        // The window may go away inside its erase handler; the context stays ours.
        const LRESULT erased = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        // Set when the handler returned 0, which leaves the erasing to the painter.
        paint->fErase = erased ? FALSE : TRUE;
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    (void)hwnd;
    if (!paint || !paint->hdc) return FALSE;
    // Only frees the context; the region was already emptied in BeginPaint.
    DeleteDC(paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (!hwnd) {
        const gdi::Surface& screen = gdi::ScreenSurface();
        return gdi::CreateScreenDC(POINT{0, 0}, {RECT{0, 0, screen.width, screen.height}});
    }
    Window* w = FindWindowRecord(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const RECT client = gui::ClientScreenRect(*w);
    // Clipped to the visible client area but not to the invalid region, which stays as it is. The
    // caller must hand the context to ReleaseDC, which deletes it.
    return gdi::CreateScreenDC(POINT{client.left, client.top}, gui::VisibleRegion(*w, true).Rects());
}

HDC GetWindowDC(HWND hwnd) {
    if (!hwnd) return GetDC(nullptr);
    Window* w = FindWindowRecord(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const RECT s = gui::ScreenRect(*w);
    return gdi::CreateScreenDC(POINT{s.left, s.top}, gui::VisibleRegion(*w, false).Rects());
}

int ReleaseDC(HWND hwnd, HDC dc) {
    (void)hwnd;
    if (!dc) return 0;
    DeleteDC(dc);
    return 1;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Calls the window procedure directly, ahead of anything queued.
    if (!w->invalid.Empty() && w->Visible()) SendMessageW(hwnd, WM_PAINT, 0, 0);
    // Children after their parent; the list may change while they paint.
    w = FindWindowRecord(hwnd);
    if (!w) return TRUE;
    // A copy, because a child's handler may change the parent's list or destroy the parent.
    const std::vector<HWND> children = w->children;
    for (HWND c : children) {
        if (FindWindowRecord(c)) UpdateWindow(c);
    }
    return TRUE;
}
