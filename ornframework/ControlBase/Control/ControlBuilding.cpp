// Building a control from its descriptor, for the first time and again for another skin.

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>

namespace Orn {
namespace {

// What a look takes, about: the object with its text layout, and a placed part for each of its parts.
constexpr uint64_t kLookBytes = 512;
constexpr uint64_t kPlacedPartBytes = 64;

uint64_t EstimateBytes(const LLookDescriptor& look) {
    return kLookBytes + kPlacedPartBytes * look.nonClientParts.GetCount();
}

/// Removes the control from the list; null when there is none.
RCPtr<LControl> TakeByName(ControlList& controls, const String& name) {
    const auto found = std::ranges::find(controls, name, &LControl::GetName);
    if (found == controls.end())
        return nullptr;
    RCPtr<LControl> control = std::move(*found);
    controls.erase(found);
    return control;
}

} // namespace

const String& LControl::GetNameOf(const LControlDescriptor& descriptor) {
    return descriptor.name;
}

void LControl::Build(const RCPtr<LControlDescriptor>& descriptor) {
    try {
        CreateFromDescriptor(descriptor);
        CreateChildren(descriptor);
        Initialize();
        OnCreated();
    } catch (...) {
        SetParent(nullptr);
        throw;
    }
    mCreationComplete = true;
}

Result LControl::CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor) {
    if (!descriptor || !descriptor->layout)
        return kInvalidArgument;

    const RCPtr<LControl> keepAlive(this);
    const RCPtr<LLayoutDescriptor> previousLayout = mLayoutDescriptor;
    AdoptDescriptor(descriptor);
    if (mCreationComplete)
        Rebuild(*previousLayout);
    else
        BuildFirstTime();
    return kOk;
}

void LControl::AdoptDescriptor(const RCPtr<LControlDescriptor>& descriptor) {
    InvalidateWithFloating();

    // The ancestors count the controls that float, so that flag changes through its setter alone.
    SetClipToParent(descriptor->layout->clipToParent);
    mLayoutDescriptor = descriptor->layout->Copy();
    mDescriptor = descriptor;
    InvalidateOrderInParent();
    if (mRootWindow)
        mLayoutDescriptor->isVisible = true;
}

void LControl::BuildFirstTime() {
    CreateLooks();
    ApplySkinFont();
    if (GetStringTable())
        SetText(GetString(L"LABEL"), Relayout::No);
    mChildren.RemoveAll();
    LayOutAfresh();
    SetActiveLook(0);
    PrimeConditions();
}

void LControl::Rebuild(const LLayoutDescriptor& previousLayout) {
    const bool visibleInSkin = std::exchange(mLayoutDescriptor->isVisible, previousLayout.isVisible);
    mLayoutDescriptor->isEnabled = previousLayout.isEnabled;
    if (mRootWindow)
        KeepWindowInPlace(previousLayout);
    if (visibleInSkin != previousLayout.isVisible)
        SetVisible(visibleInSkin);
    ApplyFocusability();

    CreateLooks();
    ApplySkinFont();
    RebuildChildren();
    UpdateConditions();
    OnCreated();
    InvalidateWithFloating();
}

// The skin's placement of a top-level control says where its window opens, and this one is open.
void LControl::KeepWindowInPlace(const LLayoutDescriptor& previousLayout) {
    for (const Axis axis : kAxes)
        mLayoutDescriptor->SetPlacement(axis, previousLayout.Along(axis).position, previousLayout.Along(axis).size);

    const RCPtr<LRootWindow> window = mRootWindow;
    RectD rect(ToDoublePoint(window->GetScreenRect().Origin()), GetSize());
    if (FitWindowRect(rect) == kNothingToDo)
        window->SetWindowRect(RoundToIntRect(rect));
}

// Only the slots that the list sets get a look; the list's count may be far larger. Each control makes the looks of
// its list again, so they draw on the budget of the factory's skins.
void LControl::CreateLooks() {
    mLooks.Reset(0);
    const RCPtr<LSkinDescriptor>& skin = mDescriptor->skin;
    if (!skin || !skin->lookList)
        return;
    const bool wordWrap = mLayoutDescriptor->x.textOverflow == TextOverflow::Wrap;
    const LLookList& list = *skin->lookList;
    mLooks.Reset(static_cast<int>(list.GetCount()), GetToolkitHost().GetControlFactory().GetLookBudget());
    for (const auto& [index, descriptor] : list.GetEntries()) {
        if (!mLooks.Charge(EstimateBytes(*descriptor)))
            break;
        const RCPtr<LLook> look = LLook::Create(descriptor, wordWrap);
        PrepareLook(*look);
        mLooks.Set(static_cast<int>(index), look);
    }
}

void LControl::ApplySkinFont() {
    const SkinFont font = mDescriptor->skin ? mDescriptor->skin->font : SkinFont();
    mFontInheritsFromParent = font.inheritsFromParent;
    ApplyFont(font.name, font.size, font.style, font.sizeIsRelative);
}

// Starting from nothing makes SetRect run in full, hooks included, even where the rectangle comes out as it was.
void LControl::LayOutAfresh(SizeD sizeOwedToChildren) {
    InvalidateWithFloating();
    mRect = {};
    ResizeLooks();
    const std::optional<RectD> rect = ComputeRect();
    if (!rect)
        return;

    // A control that collapsed while its children are away would give up the focus and have them report as hidden.
    SizeD size = rect->Size();
    for (const Axis axis : kAxes) {
        if (Along(size, axis) <= 0 && mLayoutDescriptor->Along(axis).minimum.reference != LimitReference::Self)
            Along(size, axis) = Along(sizeOwedToChildren, axis);
    }
    SetRect(rect->Origin(), size);
}

void LControl::RebuildChildren() {
    // A child that the new skin lacks must not take the focus, the capture or the hover with it.
    for (const RCPtr<LControl>& child : mChildren.Snapshot()) {
        if (child->HoldsInput() && !mDescriptor->FindSubControl(child->mName))
            child->Destroy();
    }

    ControlList detached = mChildren.Snapshot();
    const SizeD formerSize = GetSize();
    mChildren.RemoveAll();
    {
        const ScopedValue suppressed(mChildLayoutSuppressed, true);
        LayOutAfresh(formerSize);
        const RCPtr<LControlDescriptor> descriptor = mDescriptor;
        for (const RCPtr<LControlDescriptor>& subControl : descriptor->children)
            AttachChild(TakeByName(detached, subControl->name), subControl);
    }
    for (const RCPtr<LControl>& dropped : detached)
        dropped->ForgetInput();
    UpdateLayout();
}

Result LControl::CreateChildren(const RCPtr<LControlDescriptor>& descriptor) {
    mChildren.RemoveAll();
    const LControlFactory& factory = GetToolkitHost().GetControlFactory();
    const RCPtr<LControl> self(this);
    for (const RCPtr<LControlDescriptor>& subControl : descriptor->children) {
        if (!IsCreationDeferred(*subControl))
            factory.CreateControl(subControl, self);
    }
    UpdateLayout();
    return kOk;
}

Result LControl::Initialize() {
    ApplyCreateParams();
    if (const RCPtr<LStringTable> table = GetStringTable())
        table->GetString(L"TOOLTIP", mToolTipText);
    LoadContextMenu();
    InitializeLocalShortcuts();
    return kOk;
}

Result LControl::ApplyCreateParams() {
    if (const std::optional<double> value = GetNumberCreateParam(L"INITIAL_VALUE"))
        SetValue(*value);
    ApplyFocusability();
    mUseParentToolTip = GetBoolCreateParam(L"USE_PARENT_TOOLTIP").value_or(mUseParentToolTip);
    mWantsTab = GetBoolCreateParam(L"WANTS_TAB").value_or(mWantsTab);
    return kOk;
}

void LControl::ApplyFocusability() {
    SetNotFocusable(GetBoolCreateParam(L"NOT_FOCUSABLE").value_or(mLayoutDescriptor->tabStop < 0));
}

} // namespace Orn
