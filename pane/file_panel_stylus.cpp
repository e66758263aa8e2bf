// The file pane's stylus input: what a point hits, tap-and-hold menus, a tap
// decided on the up stroke, and the start and course of a drag selection.
#include "pane/file_panel.h"

#include <platform/shell.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

bool InsideWithEdges(const RECT& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

PaneHit FilePanel_c::PaneHitTest(int x, int y) const {
    if (InsideWithEdges(layout_.headerText, x, y)) return {PaneHitKind::kHeader, top_};
    const int h = layout_.height;
    // The band spans the pane; a captured stylus beside the pane is in none.
    if (x >= 0 && x <= layout_.width && y >= h - layout_.infoHeight - 2 && y <= h)
        return {PaneHitKind::kInfoLine, std::min(top_ + Capacity() - 1, EntryCount() - 1)};
    // Beside the list the view's columns would name entries off the page.
    if (x < layout_.list.left || x >= layout_.list.right) return {};
    const ViewHit hit = view_->HitTest(x, y);
    switch (hit.kind) {
        case ViewHitKind::kOnEntry: return {PaneHitKind::kOnEntry, hit.index};
        case ViewHitKind::kBelowLast: return {PaneHitKind::kBelowLast, hit.index};
        default: return {};
    }
}

bool FilePanel_c::RecogniseHold(int x, int y) {
    // A stylus message sent without the stylus on the screen (by a program
    // or a test) cannot rest anywhere.
    if (!window_ || (GetKeyState(VK_LBUTTON) & 0x8000) == 0) return false;
    SHRGINFO info{sizeof(SHRGINFO), window_, POINT{x, y}, SHRG_RETURNCMD};
    return SHRecognizeGesture(&info) == GN_CONTEXTMENU;
}

bool FilePanel_c::SecondTapOfOpening(int x, int y) {
    if (!tapOpenedFolder_) return false;
    tapOpenedFolder_ = false;
    const LONG elapsed = GetMessageTime() - openingTapTime_;
    return elapsed >= 0 && static_cast<UINT>(elapsed) <= GetDoubleClickTime() &&
           std::abs(x - openingTap_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
           std::abs(y - openingTap_.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
}

void FilePanel_c::OnStylusDown(int x, int y) {
    Panel_c::OnStylusDown(x, y);
    // A double tap on an entry opens it once: the first tap already did.
    if (SecondTapOfOpening(x, y)) return;
    // A hold on the header text opens the pane menu; a tap there goes on to
    // the list test below, which it fails.
    if (InsideWithEdges(layout_.headerText, x, y) && RecogniseHold(x, y)) ShowPaneMenu(x, y);
    if (!Inside(layout_.list, x, y)) return;
    const PaneHit hit = PaneHitTest(x, y);
    const bool onParent = hit.index >= 0 && hit.index < EntryCount() && Entry(hit.index).IsParent();
    if (!onParent && hit.kind != PaneHitKind::kBelowLast && RecogniseHold(x, y)) {
        if (hit.kind == PaneHitKind::kOnEntry) ShowEntryMenu(hit.index, x, y);
        return;
    }
    if (window_) SetCapture(window_);
    pressed_ = true;
    pressedEntry_ = hit.kind == PaneHitKind::kOnEntry ? hit.index : -1;
}

bool FilePanel_c::OverDragStart(int x, int y) const {
    RECT e;
    if (dragStart_ < 0 || !view_->EntryRect(dragStart_, e)) return false;
    const int q = (e.bottom - e.top) / 4;
    return x >= e.left && x <= e.right && y >= e.top + q && y <= e.bottom - q;
}

void FilePanel_c::OnStylusMove(int x, int y) {
    if (!pressed_) return;
    const PaneHit hit = PaneHitTest(x, y);
    if (pressedEntry_ == -1) {
        // Went down beside the entries: the first entry reached is where a
        // drag will start from.
        if (hit.index != -1) pressedEntry_ = hit.index;
        return;
    }
    if (dragStart_ == -1) {
        if (hit.index == pressedEntry_) return;
        // Only FastSel keeps the marks made before the drag.
        if (!IsFastSel()) SetAllMarks(0);
        MoveCursor(pressedEntry_);
        dragStart_ = pressedEntry_;
    }
    if (hit.kind != PaneHitKind::kNone) MoveCursor(hit.index);
    autoScroll_ = hit.kind;
    if (hit.index == -1) return;
    ExtendSelection(hit.index, OverDragStart(x, y));
}

void FilePanel_c::OnStylusUp(int x, int y) {
    if (window_ && GetCapture() == window_) ReleaseCapture();
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && dragStart_ == -1 && Inside(layout_.list, x, y)) {
        const PaneHit hit = PaneHitTest(x, y);
        // Below the last entry the cursor goes to it, but nothing opens.
        if (hit.index != -1 && hit.kind != PaneHitKind::kNone) {
            const std::u16string before = Path();
            Tap(hit.index, hit.kind != PaneHitKind::kBelowLast);
            if (Path() != before) {
                tapOpenedFolder_ = true;
                openingTap_ = POINT{x, y};
                openingTapTime_ = GetMessageTime();
            }
        }
    }
    pressedEntry_ = dragStart_ = dragEnd_ = -1;
    autoScroll_ = PaneHitKind::kNone;
}

void FilePanel_c::CancelDrag() {
    if (pressed_ && window_ && GetCapture() == window_) ReleaseCapture();
    pressedEntry_ = dragStart_ = dragEnd_ = -1;
    pressed_ = false;
    autoScroll_ = PaneHitKind::kNone;
    cursorOnly_ = false;
}
