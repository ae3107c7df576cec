// How a list box is built from its skin, and how it sizes itself to its items.

#include "ornframework/Controls/ListBox.h"

#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Renderer/MeasurementRenderer.h"
#include "ornframework/Utilities/Geometry/Rounding.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

namespace Orn {
namespace {

constexpr const wchar_t* kTemplateName = L"templateItem";

/// Reaches as high and as low as any text.
constexpr const wchar_t* kTallText = L"{WXyg|}";

constexpr int kNormalLook = 0;
constexpr int kDisabledLook = 1;
constexpr int kFocusedLook = 2;

} // namespace

// ---- Building ----

Result LListBox::Initialize() {
    if (const Result result = LScrollView::Initialize(); Failed(result))
        return result;
    SetAutoClientExtent({});

    if (const RCPtr<LControl> sample = GetChildByName(kTemplateName)) {
        AdoptTemplate(sample);
        FollowItemChange(0);
        LoadItemsFromStringTable(GetStringTable());
        return kOk;
    }

    UpdateInBulk([this] {
        for (const RCPtr<LListBoxItem>& row : AdoptFixedRows())
            InsertItem(GetItemCount(), LStringWrapper::Create(row->GetText()));
    });
    return kOk;
}

Result LListBox::CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) {
    if (!IsCreationComplete() || !descriptor)
        return LScrollView::CreateFromDescriptor(descriptor);

    const RCPtr<LControl> keepAlive(this);
    const int topLine = GetTopLine();
    Result result = kOk;
    {
        const ScopedValue rebuilding(mRebuilding, true);
        mTemplateDescriptor = nullptr;
        result = LScrollView::CreateFromDescriptor(descriptor);
    }
    FollowRebuild(topLine);
    return result;
}

// Every row has left the list, and those of a template have not come back.
void LListBox::FollowRebuild(int topLine) {
    if (!mTemplateDescriptor)
        AdoptFixedRows();
    FollowItemChange(0);
    RecomputeContentWidth();
    FitWidthToContent();
    ScrollToLine(std::min(topLine, GetLastTopLine()));
}

Result LListBox::AttachChild(const RCPtr<LControl>& child, const RCPtr<LControlDescriptor>& descriptor) {
    if (child)
        return descriptor ? LScrollView::AttachChild(child, descriptor) : kOk;
    if (!descriptor || descriptor->name != kTemplateName)
        return kFailure;
    AdoptTemplate(GetToolkitHost().GetControlFactory().CreateControl(descriptor, RCPtr(this)));
    return kOk;
}

void LListBox::AdoptTemplate(const RCPtr<LControl>& sample) {
    {
        const ScopedValue rebuilding(mRebuilding, true);
        mTemplateDescriptor = sample->GetDescriptor();
        MeasureItemMetrics(*sample);
        sample->Destroy();
    }
}

std::vector<RCPtr<LListBoxItem>> LListBox::AdoptFixedRows() {
    for (int number = 1; const RCPtr<LControl> child = GetChildByName(String::Format(L"item%d", number)); ++number) {
        const RCPtr<LListBoxItem> row(child);
        if (!row)
            continue;
        if (mRows.empty())
            MeasureItemMetrics(*row);

        AxisLayout down = row->GetLayoutDescriptor()->y;
        down.position.isDocked = true;
        row->SetPlacement(Axis::Y, down.position, down.size);
        AddRow(row);
    }
    return mRows;
}

// In a list narrowed to its frame, a row that takes its width from the list is as narrow as its own layout lets it be.
void LListBox::MeasureItemMetrics(LControl& sample) {
    const double width = GetSize().width;
    const AxisLayout across = GetLayoutDescriptor()->x;
    SetSizeLimits(Axis::X, {}, across.maximum);
    SetClientWidth(width - GetContentRect().width);

    const String text = sample.GetText();
    sample.SetText({});
    mTextMargin = RoundToInt(sample.GetSize().width);
    sample.SetText(kTallText);
    const int height = RoundToInt(sample.GetSize().height);
    sample.SetText(text);

    // A list that grows with its items grows no wider than the skin has made it.
    SizeLimit maximum = across.maximum;
    if (ExpandsWithContent() && maximum.absolute == 0)
        maximum.absolute = Truncate(width);
    SetSizeLimits(Axis::X, across.minimum, maximum);
    SetPlacement(Axis::X, GetLayoutDescriptor()->x.position, GetDescriptor()->layout->x.size);

    mLineHeight = height < 1 ? kDefaultLineHeight : height;
    SetRowScrolling(Axis::Y, true);
    SetRowSize(Axis::Y, mLineHeight);
}

void LListBox::OnConditionsChanged(const LConditionsParam& change) {
    LScrollView::OnConditionsChanged(change);
    if (!change.GetChanged().HasAny(Condition::HasFocus | Condition::Enabled))
        return;
    const int enabledLook = HasFocus() ? kFocusedLook : kNormalLook;
    const int look = IsEnabled() ? enabledLook : kDisabledLook;
    SetActiveLook(look < GetLookCount() ? look : kNormalLook);
}

void LListBox::SetDropDownMode(bool dropDown) {
    mDropDownMode = dropDown;
    for (const RCPtr<LListBoxItem>& row : mRows)
        row->SetDropDownMode(dropDown);
}

// ---- Size ----

int LListBox::MeasureItemWidth(int index) const {
    if (!HasItem(index) || mRows.empty())
        return 0;
    const RCPtr<LMeasurementRenderer> measurer = GetToolkitHost().GetMeasurementRenderer();
    return mTextMargin + RoundToInt(measurer->MeasureText(GetItemText(index), mRows.front()->GetFont()).width);
}

int LListBox::GetContentHeight() const {
    return TruncateToInt(static_cast<double>(mLineHeight) * mRecords.GetLineCount());
}

Result LListBox::SetContentWidth(int width) {
    if (mBulkUpdate || width == mContentWidth)
        return kNothingToDo;
    const RCPtr<LControl> keepAlive(this);
    mContentWidth = width;
    UpdateRowLayout();
    FitWidthToContent();
    return kOk;
}

Result LListBox::RecomputeContentWidth() {
    if (mBulkUpdate)
        return kNothingToDo;
    for (int index = 0; index < GetItemCount(); ++index)
        mRecords.SetWidth(index, MeasureItemWidth(index));
    return SetContentWidth(mRecords.GetLargestWidth());
}

bool LListBox::ExpandsWithContent() const {
    return mTemplateDescriptor && mTemplateDescriptor->layout->x.textOverflow == TextOverflow::Expand;
}

void LListBox::FitWidthToContent() {
    if (ExpandsWithContent())
        SetClientWidth(GetBarThickness().width + mContentWidth);
}

void LListBox::OnScrollBarShownChanged(Axis axis) {
    if (axis == Axis::Y)
        FitWidthToContent();
}

Result LListBox::SetClientWidth(double width) {
    return SetClientSize(Axis::X, width);
}

Result LListBox::SetClientHeight(double height) {
    return SetClientSize(Axis::Y, height);
}

Result LListBox::SetClientSize(Axis axis, double extent) {
    if (mBulkUpdate)
        return kNothingToDo;
    const PositionPlacement position = GetLayoutDescriptor()->Along(axis).position;
    return SetPlacement(axis, position, {.absolute = RoundToNearest(Along(GetFrameSize(), axis) + extent)});
}

// Asked of the skin, since a list that has shrunk to less than its frame cannot tell by its own size.
SizeD LListBox::GetFrameSize() const {
    constexpr SizeI kAmpleSize{1 << 16, 1 << 16};
    const RCPtr<LLook>& look = GetLook();
    return look ? ToDoubleSize(kAmpleSize - look->GetDescriptor()->GetClientRect(kAmpleSize).Size()) : SizeD();
}

bool LListBox::SizesItsRows() const {
    return !mTemplateDescriptor || mTemplateDescriptor->layout->x.size.reference == SizeReference::Self;
}

Result LListBox::UpdateRowLayout() {
    if (mBulkUpdate)
        return kNothingToDo;
    const RCPtr<LControl> keepAlive(this);
    const Result result = SetClientExtent(SizeD(SizesItsRows() ? mContentWidth : 0, GetContentHeight()));
    PlaceRowsAcross();
    return result;
}

// Centred while they fit. Wider ones start at the left edge, since no scrolling reaches what lies before it.
void LListBox::PlaceRowsAcross() {
    if (!SizesItsRows() || mContentWidth == 0)
        return;
    const float share = mContentWidth > GetContentRect().width ? 0 : 0.5f;
    const SizePlacement size{.absolute = static_cast<double>(mContentWidth)};
    for (int row = 0; row < GetRowCount(); ++row) {
        const RCPtr<LListBoxItem> control = GetRowControl(row);
        control->SetPlacement(Axis::X, {.anchor = share, .relative = share, .absolute = GetRowIndent(*control)}, size);
    }
}

} // namespace Orn
