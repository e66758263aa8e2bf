/*
 * Turns parent-relative rectangles into screen ones by walking parent handles, and builds
 * visibility, hit testing and z-order on top of that. Sibling lists run front to back, so index 0
 * is the frontmost window; clipping, hit tests and raising all rely on it. Each window caches its
 * visible regions under a layout generation number, and the functions here that reorder a list
 * report it through LayoutChanged. Where a parent handle has no record, a walk stops there.
 */
#include "gui/window_tree.h"

#include <algorithm>

namespace gui {

RECT ScreenRect(const Window& w) {
    RECT r = w.rect;
    for (HWND p = w.parent; p;) {
        const Window* pw = FindWindowRecord(p);
        if (!pw) break;
        const int b = pw->Border();
        // A child's rect counts from its parent's client origin, one border inside the parent's
        // rect. A child at (5, 5) in a top-level window at (10, 20) with border 1 lands at (16,
        // 26).
        r = RectOffset(r, pw->rect.left + b, pw->rect.top + b);
        p = pw->parent;
    }
    return r;
}

RECT ClientScreenRect(const Window& w) {
    RECT r = ScreenRect(w);
    const int b = w.Border();
    r = RECT{r.left + b, r.top + b, r.right - b, r.bottom - b};
    // A window thinner than its two borders would turn inside out: width 1 with border 1 gives
    // right = left - 1. Clamping makes it empty instead.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

RECT ClientRect(const Window& w) {
    const RECT s = ClientScreenRect(w);
    return RECT{0, 0, s.right - s.left, s.bottom - s.top};
}

bool ShownOnScreen(const Window& w) {
    for (const Window* p = &w; p; p = p->parent ? FindWindowRecord(p->parent) : nullptr) {
        if (!p->Visible()) return false;
    }
    return true;
}

bool EnabledWithAncestors(const Window& w) {
    for (const Window* p = &w; p; p = p->parent ? FindWindowRecord(p->parent) : nullptr) {
        if (!p->Enabled()) return false;
    }
    return true;
}

Window* TopLevelOf(Window& w) {
    Window* p = &w;
    while (p->parent) {
        Window* up = FindWindowRecord(p->parent);
        if (!up) break;
        p = up;
    }
    return p;
}

bool IsDescendant(const Window& ancestor, const Window& w) {
    // Starts at the parent, so a window is not its own descendant.
    for (HWND p = w.parent; p;) {
        if (p == ancestor.handle) return true;
        const Window* pw = FindWindowRecord(p);
        if (!pw) return false;
        p = pw->parent;
    }
    return false;
}

// Returns the live list, not a copy, so callers reorder the windows in place.
std::vector<HWND>& SiblingList(Window& w) {
    if (w.parent) {
        if (Window* p = FindWindowRecord(w.parent)) return p->children;
    }
    return WindowTable::Get().TopLevel();
}

namespace {

// Removes from `region` every visible window in `list` that clips `own`:
// those in front of it, or for a transparent window all of them. A
// transparent window clips no sibling.
void SubtractClippingSiblings(const std::vector<HWND>& list, const Window& own, Region& region) {
    for (HWND h : list) {
        if (h == own.handle) {
            // Later entries lie behind `own` and cannot cover it. A transparent window skips
            // itself and goes on to those as well.
            if (!own.Transparent()) return;
            continue;
        }
        const Window* s = FindWindowRecord(h);
        if (s && s->Visible() && !s->Transparent()) region.Subtract(ScreenRect(*s));
        if (region.Empty()) return;
    }
}

void ComputeVisible(Window& w) {
    w.visibleClient.Clear();
    w.visibleWindow.Clear();
    // Both regions are already cleared, so a hidden window, or one with a hidden ancestor, ends up
    // with empty regions.
    if (!ShownOnScreen(w)) return;
    Region area(ScreenRect(w));
    // Clip to every ancestor's client area and to the windows in front of
    // each step up the tree.
    const Window* cur = &w;
    while (true) {
        Window* parent = cur->parent ? FindWindowRecord(cur->parent) : nullptr;
        const std::vector<HWND>& siblings = parent ? parent->children : WindowTable::Get().TopLevel();
        // Passes `cur`, not `w`: higher up it is the ancestor's own siblings, and its own
        // transparency, that decide what is cut away.
        SubtractClippingSiblings(siblings, *cur, area);
        if (!parent) break;
        area.Intersect(ClientScreenRect(*parent));
        cur = parent;
    }
    // Children always clip their parent.
    for (HWND c : w.children) {
        const Window* cw = FindWindowRecord(c);
        if (cw && cw->Visible()) area.Subtract(ScreenRect(*cw));
    }
    // Stored before the client clip, so this region still includes the border.
    w.visibleWindow = area;
    area.Intersect(ClientScreenRect(w));
    w.visibleClient = std::move(area);
}

}  // namespace

const Region& VisibleRegion(Window& w, bool clientOnly) {
    const uint64_t gen = WindowTable::Get().LayoutGeneration();
    // Recomputes only when the layout has moved on. The returned reference points into `w`, and a
    // later recomputation overwrites what it shows.
    if (w.visibleGeneration != gen) {
        ComputeVisible(w);
        w.visibleGeneration = gen;
    }
    return clientOnly ? w.visibleClient : w.visibleWindow;
}

namespace {

// Right and bottom edges are outside, so of two windows that touch, only one claims a pixel on the
// shared edge.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

HWND DeepestChildAt(Window& w, POINT screen) {
    // A point on the border belongs to the window itself, whatever children it has.
    if (!Inside(ClientScreenRect(w), screen)) return w.handle;
    for (HWND c : w.children) {
        Window* cw = FindWindowRecord(c);
        // The first match is the frontmost child. Skipping a transparent child skips its whole
        // subtree too.
        if (cw && cw->Visible() && !cw->Transparent() && Inside(ScreenRect(*cw), screen))
            return DeepestChildAt(*cw, screen);
    }
    return w.handle;
}

}  // namespace

HWND WindowAt(POINT screen) {
    for (HWND h : WindowTable::Get().TopLevel()) {
        Window* w = FindWindowRecord(h);
        if (w && w->Visible() && Inside(ScreenRect(*w), screen)) return DeepestChildAt(*w, screen);
    }
    return nullptr;
}

bool BringToFront(Window& w) {
    std::vector<HWND>& list = SiblingList(w);
    auto it = std::find(list.begin(), list.end(), w.handle);
    if (it == list.end()) return false;
    // `list` is edited in place, so the order needs a copy to compare against at the end.
    const std::vector<HWND> before = list;
    if (it != list.begin()) {
        list.erase(it);
        list.insert(list.begin(), w.handle);
    }
    if (w.parent) {
        if (list != before) WindowTable::Get().LayoutChanged();
        return list != before;
    }
    // Owned windows stay in front of their owner, in their present order.
    std::vector<HWND> owned;
    // Collected first, because raising a window reorders the very list this loop walks.
    for (HWND h : list) {
        const Window* o = FindWindowRecord(h);
        if (o && o->owner == w.handle) owned.push_back(h);
    }
    // Each raise goes to the very front, so going backwards keeps the order: [A, B, C] with B and
    // C owned by A becomes [C, A, B], then [B, C, A].
    for (auto o = owned.rbegin(); o != owned.rend(); ++o) {
        if (Window* ow = FindWindowRecord(*o)) BringToFront(*ow);
    }
    // Raising may have put an ordinary window ahead of topmost ones; this moves it back behind
    // them before the final comparison.
    KeepTopmostInFront();
    if (list != before) WindowTable::Get().LayoutChanged();
    return list != before;
}

bool KeepTopmostInFront() {
    std::vector<HWND>& list = WindowTable::Get().TopLevel();
    const auto topmost = [](HWND h) {
        const Window* w = FindWindowRecord(h);
        return w && (w->exStyle & WS_EX_TOPMOST);
    };
    // Leaves early when the order is already right, so that no layout change is reported for
    // nothing.
    if (std::is_partitioned(list.begin(), list.end(), topmost)) return false;
    std::stable_partition(list.begin(), list.end(), topmost);
    WindowTable::Get().LayoutChanged();
    return true;
}

}  // namespace gui
