// The file pane's drag selection and the scrolling that goes with it: the
// range from the drag start to the entry under the stylus is marked, the
// timer scrolls while the stylus rests on the header or the info line band,
// and the scroll bar moves the page.
#include "pane/file_panel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A scroll message carries only the low 16 bits of the thumb's position. Of
// the positions with those bits, up to `last` (or the one given, if that is
// beyond it), the one nearest `reference` is meant.
int32_t WidenThumbPosition(int position, int32_t reference, int32_t last) {
    int32_t best = position & 0xFFFF;
    for (int32_t p = best + 0x10000; p <= last; p += 0x10000)
        if (std::abs(p - reference) < std::abs(best - reference)) best = p;
    return best;
}

}  // namespace

void FilePanel_c::ExtendSelection(int32_t end, bool overStart) {
    const int32_t start = dragStart_;
    const int32_t previous = dragEnd_;
    if (previous == -1) {
        for (int32_t i = std::min(start, end); i <= std::max(start, end); ++i) SetMark(i, 1);
    } else if (end != previous) {
        // Crossing the start flips from marking to unmarking (or back) there;
        // on one side the range grows (marks) or shrinks (unmarks).
        int s;
        bool flips;
        if (end < start && start < previous) {
            s = 1;
            flips = true;
        } else if (previous < start && start < end) {
            s = 0;
            flips = true;
        } else {
            s = std::abs(end - start) > std::abs(previous - start) ? 1 : 0;
            flips = false;
        }
        for (int32_t i = std::min(previous, end); i <= std::max(previous, end); ++i) {
            if (i == start && flips) {
                s = 1 - s;
                continue;
            }
            // A shrinking range keeps the entry the stylus is on.
            if (!(s == 0 && i == end)) SetMark(i, s);
        }
    }
    const bool startCleared = end == start && overStart && SetMark(start, 0);
    if (end != previous || startCleared) {
        dragEnd_ = end;
        InvalidateHeader();
    }
}

void FilePanel_c::OnTimer() {
    FollowFolder();
    if (!pressed_ || dragStart_ == -1) return;
    int32_t end;
    if (autoScroll_ == PaneHitKind::kHeader) {
        SetTop(top_ - 1);
        MoveCursor(top_);
        end = top_;
    } else if (autoScroll_ == PaneHitKind::kInfoLine) {
        SetTop(top_ + 1);
        end = std::min(EntryCount() - 1, top_ + Capacity() - 1);
        MoveCursor(end);
    } else {
        return;
    }
    if (end < 0) return;
    ExtendSelection(end, false);
    SetScrollPosition();
}

void FilePanel_c::OnScroll(int code, int position) {
    switch (code) {
        case SB_LINEUP: SetTop(top_ - 1); break;
        case SB_LINEDOWN: SetTop(top_ + 1); break;
        case SB_PAGEUP: SetTop(top_ - Capacity()); break;
        case SB_PAGEDOWN: SetTop(top_ + Capacity()); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: {
            // While the thumb is dragged the bar knows its full position; when
            // it is let go the page already stands where the drag took it.
            int32_t reference = top_;
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            if (code == SB_THUMBTRACK && scrollBar_.Window() &&
                SendMessageW(scrollBar_.Window(), SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info)))
                reference = info.nTrackPos;
            SetTop(WidenThumbPosition(position, reference, EntryCount() - Capacity()));
            break;
        }
        case SB_TOP:
        case SB_BOTTOM:
        case SB_ENDSCROLL: SetScrollPosition(); break;
        default: break;
    }
}
