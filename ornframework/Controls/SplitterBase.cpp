#include "ornframework/Controls/SplitterBase.h"

#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>

namespace Orn {
namespace {

/// What a drag leaves to each pane. It is more than the margin in which a drag scrolls the parent, so that this
/// happens only towards further content.
constexpr double kMinimumPaneExtent = 32;

} // namespace

Result LSplitterBase::OnCreated() {
    SetCursor(GetCursorByName(mOrientation == Axis::X ? CursorName::kSplitH : CursorName::kSplitV));
    LayOutEarlierSiblings();
    return kOk;
}

Result LSplitterBase::OnRelayout(SizeI size) {
    const Result result = LControl::OnRelayout(size);
    LayOutEarlierSiblings();
    return result;
}

// The later ones follow any control by themselves.
void LSplitterBase::LayOutEarlierSiblings() {
    if (!GetParent())
        return;
    for (const RCPtr<LControl>& sibling : GetParent()->GetChildren().Snapshot()) {
        if (sibling == this)
            break;
        sibling->UpdateLayout();
    }
}

void LSplitterBase::OnConditionsChanged(const LConditionsParam& change) {
    if (change.GetGained().Has(Condition::LeftPressed))
        SetDragMode(DragMode::MoveWithAutoScroll, mOrientation == Axis::X ? DragOption::X : DragOption::Y);
}

void LSplitterBase::OnDragMoved(const RCPtr<LPointWithModifiersParam>& /*param*/) {
    LayOutEarlierSiblings();
}

void LSplitterBase::GetDragBounds(RectD& bounds) const {
    // A parent that sets no limit to its scrolling has no content beyond its view.
    const double range = Along(GetParent()->GetScrollLimits(nullptr).Size(), mOrientation);
    const double contentEnd = Along(bounds.Size(), mOrientation) + (range < kMaxCoordinate ? range : 0);

    PointD begin = bounds.Origin();
    PointD end = bounds.BottomRight();
    Along(begin, mOrientation) = std::max(Along(begin, mOrientation), kMinimumPaneExtent);
    Along(end, mOrientation) = std::min(Along(end, mOrientation), contentEnd - kMinimumPaneExtent);
    bounds = RectD::FromEdges(begin.x, begin.y, end.x, end.y);
}

} // namespace Orn
