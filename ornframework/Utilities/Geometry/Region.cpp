#include "ornframework/Utilities/Geometry/Region.h"

#include "ornframework/Utilities/Geometry/Rounding.h"
#include "ornframework/Utilities/Storage/Array.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Orn {
namespace {

using RectList = LRegion::RectList;

constexpr RectD kTouchableArea(0, 0, INT32_MAX, INT32_MAX);

bool SpansOverlap(int32_t start, int32_t end, int32_t otherStart, int32_t otherEnd) {
    return start < otherStart ? end > otherStart : start < otherEnd;
}

bool Overlap(const EdgeRect& rect, const EdgeRect& other) {
    return SpansOverlap(rect.left, rect.right, other.left, other.right) &&
           SpansOverlap(rect.top, rect.bottom, other.top, other.bottom);
}

// Shrinks `rect` to its part inside `hole`, and puts what lay around that part in front of the list.
void SplitAround(EdgeRect& rect, const EdgeRect& hole, RectList& rects) {
    if (rect.top < hole.top) {
        rects.push_front({rect.left, rect.top, rect.right, hole.top});
        rect.top = hole.top;
    }
    if (rect.bottom > hole.bottom) {
        rects.push_front({rect.left, hole.bottom, rect.right, rect.bottom});
        rect.bottom = hole.bottom;
    }
    if (rect.left < hole.left) {
        rects.push_front({rect.left, rect.top, hole.left, rect.bottom});
        rect.left = hole.left;
    }
    if (rect.right > hole.right) {
        rects.push_front({hole.right, rect.top, rect.right, rect.bottom});
        rect.right = hole.right;
    }
}

// The first horizontal edge below the topmost one. The list is sorted by top and not empty.
int32_t FindBandBottom(const RectList& rects) {
    const int32_t top = rects.front().top;
    int32_t bottom = INT32_MAX;
    for (const EdgeRect& rect : rects) {
        if (rect.top != top)
            return std::min(bottom, rect.top);
        bottom = std::min(bottom, rect.bottom);
    }
    return bottom;
}

// Cuts the topmost band off a list that is sorted by top, and leaves the list sorted.
RectList TakeTopBand(RectList& rects) {
    const int32_t top = rects.front().top;
    const int32_t bottom = FindBandBottom(rects);
    RectList band;
    for (auto previous = rects.before_begin(), node = rects.begin(); node != rects.end() && node->top == top;) {
        band.push_front({node->left, top, node->right, bottom});
        node->top = bottom;
        if (node->IsEmpty())
            node = rects.erase_after(previous);
        else
            previous = node++;
    }
    return band;
}

void MergeSideBySide(RectList& band) {
    band.sort([](const EdgeRect& a, const EdgeRect& b) { return a.left < b.left; });
    for (auto previous = band.begin(), node = std::next(previous); node != band.end();) {
        if (node->left == previous->right) {
            previous->right = node->right;
            node = band.erase_after(previous);
        } else {
            previous = node++;
        }
    }
}

// Stretches the rectangle of `band` that continues `upper` downwards, if there is one, to cover both.
bool AbsorbFromAbove(RectList& band, const EdgeRect& upper) {
    const auto lower = std::ranges::find_if(band, [&](const EdgeRect& rect) {
        return rect.top == upper.bottom && rect.left == upper.left && rect.right == upper.right;
    });
    if (lower == band.end())
        return false;
    lower->top = upper.top;
    return true;
}

} // namespace

int LRegion::GetRectCount() const {
    return static_cast<int>(std::ranges::distance(mRects));
}

void LRegion::ToRectArray(Array<RectI>& rects) const {
    rects.Clear();
    for (const EdgeRect& rect : mRects)
        rects.Add(rect.ToRect());
}

bool LRegion::GetBounds(EdgeRect& bounds) const {
    bounds = IsEmpty() ? EdgeRect() : mRects.front();
    for (const EdgeRect& rect : mRects) {
        bounds = {std::min(bounds.left, rect.left), std::min(bounds.top, rect.top), std::max(bounds.right, rect.right),
                  std::max(bounds.bottom, rect.bottom)};
    }
    return !IsEmpty();
}

bool LRegion::Intersects(const EdgeRect& rect) const {
    return std::ranges::any_of(mRects, [&](const EdgeRect& own) { return Overlap(own, rect); });
}

bool LRegion::IntersectsRect(const RectD& rect, const PointD& offset) const {
    const RectD clipped = rect.MovedBy(offset).Intersection(kTouchableArea);
    return clipped.HasArea() && Intersects(RoundEdgesToInt(clipped));
}

void LRegion::AddRect(EdgeRect rect) {
    if (rect.IsEmpty())
        return;
    Subtract(rect);
    mRects.push_front(rect);
}

void LRegion::AddDoubleRect(const RectD& rect) {
    const auto convert = [](double value) { return TruncateToInt(value + 0.5); };
    AddRect(RectI(convert(rect.x), convert(rect.y), convert(rect.width), convert(rect.height)));
}

void LRegion::AddRegion(const LRegion& other) {
    for (const EdgeRect& rect : other)
        mRects.push_front(rect);
}

void LRegion::Subtract(EdgeRect rect, LRegion* removed) {
    if (rect.IsEmpty())
        return;
    RectList pieces;
    for (auto previous = mRects.before_begin(), node = mRects.begin(); node != mRects.end();) {
        if (!Overlap(*node, rect)) {
            previous = node++;
            continue;
        }
        SplitAround(*node, rect, pieces);
        if (removed)
            removed->mRects.push_front(*node);
        node = mRects.erase_after(previous);
    }
    mRects.splice_after(mRects.before_begin(), pieces);
}

void LRegion::SubtractRegion(const LRegion& other, LRegion* removed) {
    if (&other == this || &other == removed) {
        SubtractRegion(LRegion(other), removed);
        return;
    }
    for (const EdgeRect& rect : other)
        Subtract(rect, removed);
}

void LRegion::Intersect(const LRegion& other) {
    LRegion common;
    SubtractRegion(other, &common);
    *this = std::move(common);
}

void LRegion::Offset(int32_t dx, int32_t dy) {
    for (EdgeRect& rect : mRects)
        rect = rect.MovedBy({dx, dy});
    // A rectangle that was pushed over the end of the range has collapsed.
    mRects.remove_if([](const EdgeRect& rect) { return rect.IsEmpty(); });
}

void LRegion::Normalize() {
    mRects.sort([](const EdgeRect& a, const EdgeRect& b) { return a.top < b.top; });
    RectList finished;
    auto last = finished.before_begin();
    RectList upperBand;
    while (!mRects.empty()) {
        RectList band = TakeTopBand(mRects);
        MergeSideBySide(band);
        for (const EdgeRect& upper : upperBand) {
            if (!AbsorbFromAbove(band, upper))
                last = finished.insert_after(last, upper);
        }
        upperBand = std::move(band);
    }
    finished.splice_after(last, upperBand);
    mRects = std::move(finished);
}

} // namespace Orn
