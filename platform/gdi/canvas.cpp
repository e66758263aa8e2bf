/*
 * Draws into a device context's target through its clip. Logical coordinates are shifted by the
 * origin, cut against each clip rectangle, and only then used to reach the pixel array. Painted
 * areas merge into one bounding box, which the destructor hands on as damage when the target is
 * the screen.
 */
#include "gdi/canvas.h"

#include "gdi/screen_damage.h"

#include <algorithm>

namespace gdi {

Canvas::Canvas(DeviceContext& dc)
    : target_(dc.Target()), origin_(dc.Origin()), clip_(dc.DeviceClip()), screen_(dc.IsScreen()) {}

Canvas::~Canvas() {
    if (screen_) AddScreenDamage(touched_);
}

void Canvas::Restrict(const RECT& logical) {
    const RECT device = Offset(logical, origin_.x, origin_.y);
    size_t n = 0;
    for (const RECT& c : clip_)
        if (!IsEmpty(Intersect(c, device))) ++n;
    RECT* out = inline_.data();
    if (n > inline_.size()) {
        // Built apart, since clip_ may still point into the old spill_.
        std::vector<RECT> spill(n);
        out = spill.data();
        size_t k = 0;
        for (const RECT& c : clip_)
            if (const RECT r = Intersect(c, device); !IsEmpty(r)) out[k++] = r;
        spill_ = std::move(spill);
        clip_ = std::span<const RECT>(spill_.data(), n);
        return;
    }
    // When the clip already lies in inline_, the results overwrite it while it is being read. That
    // works because k never passes the rectangle being read.
    size_t k = 0;
    for (const RECT& c : clip_)
        if (const RECT r = Intersect(c, device); !IsEmpty(r)) out[k++] = r;
    clip_ = std::span<const RECT>(out, n);
}

void Canvas::Fill(const RECT& logical, uint32_t pixel) {
    const RECT device = Offset(logical, origin_.x, origin_.y);
    for (const RECT& c : clip_) {
        const RECT r = Intersect(device, c);
        if (IsEmpty(r)) continue;
        const auto w = static_cast<size_t>(r.right - r.left);
        for (LONG y = r.top; y < r.bottom; ++y)
            std::fill_n(target_.pixels.data() + static_cast<size_t>(y) * target_.width + r.left, w, pixel);
        Touch(r);
    }
}

bool Canvas::Visible(LONG x, LONG y) const {
    x += origin_.x;
    y += origin_.y;
    for (const RECT& c : clip_)
        if (Contains(c, x, y)) return true;
    return false;
}

void Canvas::Plot(LONG x, LONG y, uint32_t pixel) {
    if (!Visible(x, y)) return;
    x += origin_.x;
    y += origin_.y;
    target_.pixels[static_cast<size_t>(y) * target_.width + x] = pixel;
    Touch(RECT{x, y, x + 1, y + 1});
}

}  // namespace gdi
