// Clipped pixel work on a device context's target. A Canvas lives for one
// drawing call: it takes the context's clip once, works in logical
// coordinates, and reports what it touched as screen damage at the end.
#pragma once

#include "gdi/device_context.h"
#include "gdi/rect_math.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace gdi {

class Canvas {
public:
    explicit Canvas(DeviceContext& dc);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Surface& Target() { return target_; }
    POINT Origin() const { return origin_; }
    // Clip rectangles in target pixels.
    std::span<const RECT> Clip() const { return clip_; }
    // Narrows the clip to a logical rectangle for the rest of this call.
    void Restrict(const RECT& logical);

    void Fill(const RECT& logical, uint32_t pixel);
    // Applies `op(pixel&)` to every visible pixel of a logical rectangle.
    template <typename Op>
    void Apply(const RECT& logical, Op op) {
        const RECT device = Offset(logical, origin_.x, origin_.y);
        for (const RECT& c : clip_) {
            const RECT r = Intersect(device, c);
            if (IsEmpty(r)) continue;
            for (LONG y = r.top; y < r.bottom; ++y) {
                uint32_t* row = target_.pixels.data() + static_cast<size_t>(y) * target_.width;
                for (LONG x = r.left; x < r.right; ++x) op(row[x]);
            }
            Touch(r);
        }
    }
    bool Visible(LONG x, LONG y) const;
    void Plot(LONG x, LONG y, uint32_t pixel);
    // Marks a target rectangle as changed.
    void Touch(const RECT& device) { touched_ = Union(touched_, device); }

private:
    Surface& target_;
    POINT origin_;
    // The context's clip, or a narrowed copy held inline (or in `spill_` when
    // it is long), so that a drawing call allocates nothing.
    std::span<const RECT> clip_;
    std::array<RECT, 8> inline_{};
    std::vector<RECT> spill_;
    bool screen_;
    RECT touched_{0, 0, 0, 0};
};

}  // namespace gdi
