// A vertical or horizontal scroll bar's numbers and geometry: range, page
// and position as the handheld keeps them, and where the arrows, the track
// and the thumb lie in a given rectangle. Used by the scroll bar control and
// by the lists that draw their own bar.
#pragma once

#include <platform/types.h>

namespace controls {

class ScrollModel {
public:
    enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Page() const { return page_; }
    int Pos() const { return pos_; }
    // The largest position: max - page + 1 with a page, else max.
    int MaxPos() const;

    void SetRange(int min, int max);
    void SetPage(int page);
    // Clamped to min..MaxPos; returns the previous position.
    int SetPos(int pos);
    // True when the range is larger than a page (the bar can move).
    bool Scrollable() const { return MaxPos() > min_; }

    // Geometry in `bar` (vertical when `vertical`), arrows as long as the
    // bar is thick.
    RECT ArrowRect(const RECT& bar, bool vertical, bool first) const;
    RECT ThumbRect(const RECT& bar, bool vertical) const;
    Part HitTest(const RECT& bar, bool vertical, POINT p) const;
    // The position for a thumb dragged so that its leading edge is `offset`
    // pixels into the track.
    int PosForThumbOffset(const RECT& bar, bool vertical, int offset) const;

private:
    int TrackLength(const RECT& bar, bool vertical) const;
    int ThumbLength(const RECT& bar, bool vertical) const;

    int min_ = 0;
    int max_ = 100;
    int page_ = 0;
    int pos_ = 0;
};

}  // namespace controls
