// The file pane's stylus input: what a point hits, and a tap decided on the
// up stroke.
#include "pane/file_panel.h"

#include <algorithm>

namespace {

bool InsideWithEdges(const RECT& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

PaneHit FilePanel_c::PaneHitTest(int x, int y) const {
    if (InsideWithEdges(layout_.headerText, x, y)) return {PaneHitKind::kHeader, top_};
    const int h = layout_.height;
    if (y >= h - layout_.infoHeight - 2 && y <= h)
        return {PaneHitKind::kInfoLine, std::min(top_ + Capacity() - 1, EntryCount() - 1)};
    const ViewHit hit = view_->HitTest(x, y);
    switch (hit.kind) {
        case ViewHitKind::kOnEntry: return {PaneHitKind::kOnEntry, hit.index};
        case ViewHitKind::kBelowLast: return {PaneHitKind::kBelowLast, hit.index};
        default: return {};
    }
}

void FilePanel_c::OnStylusDown(int x, int y) {
    Panel_c::OnStylusDown(x, y);
    if (!Inside(layout_.list, x, y)) return;
    const PaneHit hit = PaneHitTest(x, y);
    if (window_) SetCapture(window_);
    pressed_ = true;
    pressedEntry_ = hit.kind == PaneHitKind::kOnEntry ? hit.index : -1;
}

void FilePanel_c::OnStylusUp(int x, int y) {
    if (pressed_ && window_ && GetCapture() == window_) ReleaseCapture();
    pressed_ = false;
    if (dragStart_ == -1 && Inside(layout_.list, x, y)) {
        const PaneHit hit = PaneHitTest(x, y);
        // Below the last entry the cursor goes to it, but nothing opens.
        if (hit.index != -1 && hit.kind != PaneHitKind::kNone) Tap(hit.index, hit.kind != PaneHitKind::kBelowLast);
    }
    pressedEntry_ = dragStart_ = dragEnd_ = -1;
}
