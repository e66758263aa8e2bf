/*
 * Keeps a scroll position within its range and page, and converts between positions and pixels for
 * a given bar rectangle. The setters re-clamp the position, so it stays between min_ and MaxPos().
 * ThumbRect maps a position to pixels and PosForThumbOffset maps pixels back; HitTest uses the
 * same rectangles that are drawn. Nothing about the bar's size is stored, so callers pass the same
 * rectangle and direction to each geometry call.
 */
#include "controls/scroll/scroll_model.h"

#include <algorithm>

namespace controls {

// With 0..99 and a page of 10 the last position is 90, which shows 90 to 99. A page larger than
// the range falls back to min_.
int ScrollModel::MaxPos() const { return std::max(min_, page_ > 0 ? max_ - page_ + 1 : max_); }

void ScrollModel::SetRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    pos_ = std::clamp(pos_, min_, MaxPos());
}

void ScrollModel::SetPage(int page) {
    // A page of 0 means no page; the most it can be is the number of positions in the range.
    page_ = std::clamp(page, 0, max_ - min_ + 1);
    pos_ = std::clamp(pos_, min_, MaxPos());
}

int ScrollModel::SetPos(int pos) {
    const int old = pos_;
    pos_ = std::clamp(pos, min_, MaxPos());
    return old;
}

namespace {
int Thickness(const RECT& bar, bool vertical) { return vertical ? bar.right - bar.left : bar.bottom - bar.top; }
int Length(const RECT& bar, bool vertical) { return vertical ? bar.bottom - bar.top : bar.right - bar.left; }
}  // namespace

int ScrollModel::TrackLength(const RECT& bar, bool vertical) const {
    return std::max(0, Length(bar, vertical) - 2 * Thickness(bar, vertical));
}

int ScrollModel::ThumbLength(const RECT& bar, bool vertical) const {
    const int track = TrackLength(bar, vertical);
    const int span = max_ - min_ + 1;
    // A track of 174 with page 10 out of 100 gives a thumb of 17. Without a page the thumb is as
    // long as the bar is thick. The next step keeps it large enough to hit, 13 / 2 + 4 = 10 pixels
    // on a bar 13 thick, but never longer than the track.
    int len = page_ > 0 ? static_cast<int>(static_cast<long long>(track) * page_ / span) : Thickness(bar, vertical);
    len = std::max(len, std::min(track, Thickness(bar, vertical) / 2 + 4));
    return std::min(len, track);
}

RECT ScrollModel::ArrowRect(const RECT& bar, bool vertical, bool first) const {
    // On a bar too short for two full arrows each gets half: 10 pixels each when it is 20 long and
    // 13 thick.
    const int t = std::min(Thickness(bar, vertical), Length(bar, vertical) / 2);
    if (vertical)
        return first ? RECT{bar.left, bar.top, bar.right, bar.top + t}
                     : RECT{bar.left, bar.bottom - t, bar.right, bar.bottom};
    return first ? RECT{bar.left, bar.top, bar.left + t, bar.bottom}
                 : RECT{bar.right - t, bar.top, bar.right, bar.bottom};
}

RECT ScrollModel::ThumbRect(const RECT& bar, bool vertical) const {
    const int track = TrackLength(bar, vertical);
    const int len = ThumbLength(bar, vertical);
    const int range = MaxPos() - min_;
    // With 157 free pixels, position 45 of 0..90 lies 157 * 45 / 90 = 78 pixels into the track. A
    // range of 0 keeps the thumb at the start and avoids the division.
    const int offset = range > 0 ? static_cast<int>(static_cast<long long>(track - len) * (pos_ - min_) / range) : 0;
    const int start = (vertical ? bar.top : bar.left) + Thickness(bar, vertical) + offset;
    if (vertical) return RECT{bar.left, start, bar.right, start + len};
    return RECT{start, bar.top, start + len, bar.bottom};
}

ScrollModel::Part ScrollModel::HitTest(const RECT& bar, bool vertical, POINT p) const {
    if (p.x < bar.left || p.x >= bar.right || p.y < bar.top || p.y >= bar.bottom) return Part::None;
    const int v = vertical ? p.y : p.x;
    const RECT up = ArrowRect(bar, vertical, true);
    const RECT down = ArrowRect(bar, vertical, false);
    if (v < (vertical ? up.bottom : up.right)) return Part::LineUp;
    if (v >= (vertical ? down.top : down.left)) return Part::LineDown;
    // The arrows still answer on a bar that cannot scroll; the track between them does not.
    if (!Scrollable()) return Part::None;
    const RECT thumb = ThumbRect(bar, vertical);
    if (v < (vertical ? thumb.top : thumb.left)) return Part::PageUp;
    if (v >= (vertical ? thumb.bottom : thumb.right)) return Part::PageDown;
    return Part::Thumb;
}

int ScrollModel::PosForThumbOffset(const RECT& bar, bool vertical, int offset) const {
    const int free = TrackLength(bar, vertical) - ThumbLength(bar, vertical);
    if (free <= 0) return min_;
    const int range = MaxPos() - min_;
    const long long clamped = std::clamp(offset, 0, free);
    // Adding half of `free` rounds to the nearest position, which makes up for the truncation in
    // ThumbRect: offset 78 gives (78 * 90 + 78) / 157 = 45 again.
    return min_ + static_cast<int>((clamped * range + free / 2) / free);
}

}  // namespace controls
