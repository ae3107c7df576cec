#pragma once

#include "ornframework/ControlBase/Control/ChildControlList.h"
#include "ornframework/ControlBase/Control/ControlNotifications.h"
#include "ornframework/ControlBase/Control/EditCommands.h"
#include "ornframework/ControlBase/Control/LookSlots.h"
#include "ornframework/ControlBase/Control/PointerState.h"
#include "ornframework/ControlBase/Control/UITarget.h"
#include "ornframework/ControlBase/Control/ValueRange.h"
#include "ornframework/ControlBase/Skin/LayoutDescriptor.h"
#include "ornframework/ControlBase/Window/Cursor.h"
#include "ornframework/Notification/NotificationHandler.h"
#include "ornframework/ObjectBase/TaggableObject.h"
#include "ornframework/System/ShortcutTable.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Graphics/ResizeType.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <memory>
#include <optional>
#include <vector>

namespace Orn {

class LBitmap;
class LFont;
class LLook;
class LMenuDescriptor;
class LMenuItemUpdater;
class LRegion;
class LRenderer;
class LRootWindow;
class LStringTable;
class LVisualPart;
class RetainedSurface;
struct LControlDescriptor;

/// Whether a question about a control must also hold for all its ancestors.
enum class Ancestors { Ignored, Included };

enum class Direction { Forward, Backward };

/// A control that is not clipped to its parent *floats*: it is drawn after all others, in a pass of its own.
enum class RenderPass { Clipped, Floating };

/// The effective Z order of a control that neither floats nor lies inside one that does.
inline constexpr int32_t kNoZOrder = INT32_MIN;

/// In place of a look's index.
inline constexpr int kActiveLook = -1;

struct ControlHit {
    /// Null when nothing was hit.
    RCPtr<LControl> control;
    /// In that control's coordinates.
    PointI point;
    int32_t zOrder = kNoZOrder;
};

/// The base of every control: a node of the tree that a root window shows. User-interface thread only.
///
/// Three frames of coordinates occur. A control's *own* start at its top-left corner. Its *content* coordinates, in
/// which its children have their positions, start at its client rectangle and move with its scroll offset.
/// *Window* coordinates start at the client area of the root window.
///
/// A class takes the constructor over, finds its children and binds its handler in `Initialize`, and is registered
/// with the factory through `LControl::Create<Class>`:
///
///     class LSpinner : public LControl {
///     public:
///         using LControl::LControl;
///
///     protected:
///         Result Initialize() override;
///
///     private:
///         LNotificationHandler<LSpinner> mHandler{*this};
///     };
///
/// A subscriber may destroy the control that notifies it, so hold a reference across anything that raises one.
class LControl : public virtual LNotificationClient,
                 public virtual LNotificationDistributor,
                 public virtual LTaggableObject,
                 public virtual UITarget {
public:
    // ---- Life cycle ----

    /// The create function of class T: the constructor, `CreateFromDescriptor`, `CreateChildren`, `Initialize` and
    /// `OnCreated`. No notification reaches the control's handlers before all have run.
    template <class T>
    static RCPtr<LControl> Create(const RCPtr<LControl>& parent, const RCPtr<LControlDescriptor>& descriptor) {
        RCPtr<LControl> control = MakeRC<T>(parent, GetNameOf(*descriptor));
        control->Build(descriptor);
        return control;
    }

    /// Joins the parent, which may be null, unless one of its children has the name.
    LControl(const RCPtr<LControl>& parent, const String& name);
    ~LControl() override;

    /// Takes layout, looks, font and label from the descriptor. Once creation is complete this is a *rebuild* for
    /// another skin: the control keeps its state, and those children that the new descriptor names.
    virtual Result CreateFromDescriptor(const RCPtr<LControlDescriptor>& descriptor);

    /// Hides the control, ends its capture and idle processing, and takes it out of its parent or window.
    virtual void Destroy();

    bool IsCreationComplete() const { return mCreationComplete; }
    const RCPtr<LControlDescriptor>& GetDescriptor() const { return mDescriptor; }

    Result ReleaseInternalReferences() override;

    // ---- Create parameters and strings ----

    /// Each gives nothing when the descriptor has no such parameter.
    std::optional<String> GetCreateParam(std::wstring_view id) const;
    /// True for the word "true" in any case, with any white space around it.
    std::optional<bool> GetBoolCreateParam(std::wstring_view id) const;
    /// The leading number of the text, or 0.
    std::optional<double> GetNumberCreateParam(std::wstring_view id) const;

    static bool IsCreationDeferred(const LControlDescriptor& descriptor);

    /// The control's own copy of the table "<parent's class>|<name>"; may be null.
    virtual RCPtr<LStringTable> GetStringTable() const;

    /// Empty without such a string.
    String GetString(std::wstring_view key) const;

    // ---- Tree ----

    const String& GetName() const { return mName; }
    const RCPtr<LControl>& GetParent() const { return mParent; }
    RCPtr<LControl> GetTopLevelControl();

    /// The window of the top-level control; may be null.
    const RCPtr<LRootWindow>& GetRootWindowPtr() const;

    ChildControlList& GetChildren() { return mChildren; }
    const ChildControlList& GetChildren() const { return mChildren; }

    /// Among the direct children. Null when there is none of this name, or when it is not a T.
    template <class T = LControl> RCPtr<T> GetChildByName(const String& name) const {
        return RCPtr<T>(mChildren.Find(name));
    }

    /// -1 when it is not a child.
    int GetChildIndex(const RCPtr<LControl>& child, ChildOrder order = ChildOrder::List) const;

    /// kNothingToDo for the present parent. kFailure, with the old link kept, when a child of the new parent has this
    /// control's name or the new parent lies inside this control. The branch gives up focus, capture and hover first;
    /// kFailure too when a subscriber answers that by making the move impossible.
    Result SetParent(const RCPtr<LControl>& parent);

    /// kFailure for a control that has a parent. The reference counts as an internal one of the window. A tree that
    /// leaves a window loses focus, hover and capture without a notification.
    Result SetRootWindow(const RCPtr<LRootWindow>& window);

    /// Makes `child` a child and builds it from the descriptor. kFailure when either is null.
    virtual Result AttachChild(const RCPtr<LControl>& child, const RCPtr<LControlDescriptor>& descriptor);

    /// Hides the child now and destroys it at the next idle pass. kInvalidArgument when it is not a child.
    Result RemoveChildDeferred(const RCPtr<LControl>& child);

    // ---- Geometry ----

    /// In the parent's content coordinates.
    PointD GetPosition() const { return mRect.Origin(); }
    SizeD GetSize() const { return mRect.Size(); }
    const RectD& GetRect() const { return mRect; }

    /// The whole control in its own coordinates.
    RectD GetBounds() const { return RectD(mRect.Size()); }

    /// In the parent's own coordinates.
    PointD GetPositionInParent() const;
    PointD GetWindowPosition() const;
    PointD GetScreenPosition() const;

    /// Added to a point in this control's coordinates, it gives the point in those of `other`.
    PointI GetOffsetTo(const LControl& other) const;

    /// In the control's own coordinates. The whole control when there is no such look.
    RectD GetClientRect(int lookIndex = kActiveLook) const;

    /// The area in which the content shows: the client size, at (0, 0).
    virtual RectD GetContentRect() const;

    /// The part of the content that shows, in content coordinates.
    virtual RectD GetVisibleContentRect() const;

    /// Around the children that are docked on neither axis. Without any, each edge lies at the opposite extreme.
    EdgeRect GetChildrenBounds() const;

    // ---- Layout ----

    /// The control's private copy; never null.
    const RCPtr<LLayoutDescriptor>& GetLayoutDescriptor() const { return mLayoutDescriptor; }

    /// These three lay the control out when they change anything. kNothingToDo when the layout holds other values
    /// afterwards, because a reaction replaced them; kInvalidArgument for an unknown axis.
    Result SetPlacement(Axis axis, const PositionPlacement& position, const SizePlacement& size);
    Result SetPlacementXY(const PositionPlacement& xPosition, const SizePlacement& xSize,
                          const PositionPlacement& yPosition, const SizePlacement& ySize);
    Result SetSizeLimits(Axis axis, const SizeLimit& minimum, const SizeLimit& maximum);

    /// `SetPlacement` with nothing changed but the position's absolute value.
    Result SetAbsolutePosition(Axis axis, double absolute);

    /// Places a top-level control so that it fills the client area of its window, whatever size that takes.
    Result FillWindow();

    /// Answers the flag.
    virtual bool SetClipToParent(bool clip);
    bool ClipsToParent() const;

    /// True when the control floats or, if asked, an ancestor does.
    bool IsUnclipped(Ancestors ancestors) const;

    /// On either axis.
    bool IsDocked() const;
    bool IsDocked(Axis axis) const;

    /// How many controls float below this one, at any depth.
    int32_t GetUnclippedDescendantCount() const { return mUnclippedDescendants; }

    /// Computes the rectangle from the layout descriptor and answers as `SetRect` does. kFailure before the control
    /// has a descriptor, and for a finished control that has neither parent nor window.
    Result UpdateLayout();
    Result OnRelayout(SizeI size) override;

    /// The rectangle that a top-level control would take in a client area of this size.
    RectD ComputeWindowRect(SizeD clientSize);

    /// Applies a layout result: lays out the children and later siblings, and tells the parent. kNothingToDo when
    /// the rectangle is the present one.
    Result SetRect(PointD position, SizeD size);

    /// The two passes after `ComputeLayoutRect`. kSizeLimited when they change an axis; kFailure when the anchor keeps
    /// the control from growing to a named minimum.
    Result ApplyMinimumSize(PointD& position, SizeD& size);
    Result ApplyMaximumSize(PointD& position, SizeD& size) const;

    /// The size that limits and text leave when the size placement asks for none. Lays the control out to find it.
    virtual SizeD GetMinimumLayoutSize();

    /// 0 on an axis that has no fixed maximum.
    virtual SizeD GetMaximumSize() const;

    // ---- Text and font ----

    const String& GetText() const { return mText; }

    enum class Relayout { No, Yes };

    /// True when the text changed. A top-level control's text is its window's title.
    bool SetText(const String& text, Relayout relayout = Relayout::Yes);

    /// Sets the text in the way of the control's class. kNothingToDo for the present text.
    virtual Result ApplyText(const String& text);

    /// Whether the first line is wider than the active look's text area.
    bool DoesTextOverflow() const;

    const RCPtr<LFont>& GetFont() const { return mTextFont; }

    /// kNothingToDo for the present font, kInvalidArgument for null.
    Result SetFont(const RCPtr<LFont>& font);

    /// An empty face, a size of 0 or less and a style of -1 are taken from the base font: the parent's when the skin
    /// says so, else the application's. A relative size is a factor of the base font's. kFailure without a base font.
    Result ApplyFont(const String& face, float size, int32_t style, bool sizeIsRelative);

    // ---- Looks ----

    int GetLookCount() const { return mLooks.GetCount(); }

    /// The slots that hold a look, by ascending index. The others, which a look list may number by the thousand,
    /// take no room.
    const LookSlots::Looks& GetExistingLooks() const { return mLooks.GetLooks(); }

    /// Null for an empty slot. An index out of range gives the active look, else the first that exists, else null.
    const RCPtr<LLook>& GetLook(int index = kActiveLook) const;

    /// The first look that exists and has a weight above 0, or -1.
    int GetActiveLookIndex() const;

    /// The look may be null. Answers its index.
    virtual Result AddLook(const RCPtr<LLook>& look);

    /// Gives this look the weight 1 and all others 0.
    virtual Result SetActiveLook(int index);

    enum class OtherLooks { Keep, Hide };

    /// A look is drawn, and the children in it, with its weight as opacity. A weight outside 0..1 is not stored.
    /// kInvalidArgument for an index out of range.
    Result SetLookWeight(int index, float weight, OtherLooks others);
    float GetLookWeight(int index) const;

    /// Limits the look's drawing to a region in the control's own coordinates. kInvalidArgument without such a look.
    Result SetLookRegion(int index, const LRegion& region);
    Result ClearLookRegion(int index);
    void ClearLookRegions();

    /// Limits the look `base` to the part of the control that lies outside the region of the look `overlay`.
    Result ShowLookOver(int overlay, int base);

    /// Gives the look a picture over its client area, or with null takes it away (kNothingToDo when it has none).
    /// kFailure without such a look.
    Result SetLookBitmap(int index, const RCPtr<LBitmap>& bitmap, ResizeType resizeType, bool replacesClient);

    /// The same with a finished part. kInvalidArgument for null.
    Result SetLookVisualPart(int index, const RCPtr<LVisualPart>& part);

    /// Multiplied into all drawing of the control and its children.
    void SetOpacity(float opacity);

    // ---- Drawing ----

    /// Draws what meets `dirty`, which is in the surface's coordinates, with the renderer's origin at that of the
    /// parent's content. The floating controls that show below this one are not drawn but appended to `floating`;
    /// those that float inside them follow when they are drawn. kInvalidArgument in the wrong pass.
    virtual Result Render(LRenderer& renderer, const LRegion& dirty, ControlList& floating, RenderPass pass);

    /// Appends the floating controls at any depth, in paint order, and answers how many.
    int CollectFloatingControls(ControlList& floating, bool onlyShowing, bool includeSelf);

    // ---- Invalidation ----

    /// Asks for a repaint of the whole control.
    void Invalidate();

    /// `rect` is in the control's own coordinates. With `clip` it is cut to the ancestors that clip the control.
    /// kNothingToDo when it is hidden or cut away.
    virtual Result InvalidateLocalRect(const RectD& rect, bool clip);

    /// The same for a rectangle in window coordinates; `clipRect` is in the control's own.
    virtual Result InvalidateRect(const RectD& rect, bool clip, const RectD& clipRect);

    /// `rect` is in content coordinates. Without `propagate` only a retained surface hears of it.
    void InvalidateOwnRect(const RectD& rect, bool propagate);

    /// Asks for a repaint of what floats outside the parent: the floating descendants, or else the control itself.
    void InvalidateUnclipped();

    enum class DockedChildren { InSurface, OutsideSurface };

    /// Keeps the drawn children in an offscreen surface, so that scrolling redraws only what it uncovers, until the
    /// visible content outgrows `maximumSize`. kFailure without a window or when its renderer makes no surface.
    Result CreateRetainedSurface(SizeI maximumSize, DockedChildren docked = DockedChildren::OutsideSurface);
    bool UsesRetainedSurface() const { return mRetainedSurface != nullptr; }

    // ---- Hit testing ----

    /// The topmost control at a point in this control's coordinates. `clipped` says that the point lies inside all
    /// that clips this control; a floating control is hit only when its effective Z order is above `zToBeat`.
    virtual ControlHit FindControlAt(PointI point, bool clipped = true, int32_t zToBeat = kNoZOrder);

    virtual bool ContainsPoint(PointI point) const;

    /// True when every look that is drawn is fully transparent there.
    virtual bool IsTransparentAt(PointI point) const;

    /// 0xAARRGGBB; transparent white without such a look.
    virtual uint32_t GetLookColorAt(PointI point, int lookIndex) const;

    /// The largest Z order among the floating ones of this control and its ancestors.
    int32_t GetEffectiveZOrder() const;

    /// While set, hit tests pass over the control and all below it.
    void SetHitTestExcluded(bool excluded) { mHitTestExcluded = excluded; }
    bool IsHitTestExcluded() const { return mHitTestExcluded; }

    // ---- Conditions ----

    Conditions GetConditions() const;

    /// Reports whatever has changed since the last report, through `OnConditionsChanged` and the notifications.
    void UpdateConditions();

    bool HasFocus() const { return mInputConditions.Has(Condition::HasFocus); }
    bool ContainsFocus() const { return mInputConditions.Has(Condition::ContainsFocus); }
    bool HasOrContainsFocus() const { return HasFocus() || ContainsFocus(); }
    bool IsPointerOver() const { return mInputConditions.Has(Condition::PointerOver); }
    bool IsCaptured() const { return mInputConditions.Has(Condition::Captured); }

    /// Makes the control look hovered wherever the pointer is.
    void SetHoverHighlight(bool highlight);

    virtual void SetEnabled(bool enabled);
    bool IsEnabled(Ancestors ancestors = Ancestors::Included) const;

    /// Answers whether the control now shows.
    virtual bool SetVisible(bool visible);
    bool IsVisible() const;

    /// Visible, with a width and a height above 0.
    bool IsShowing(Ancestors ancestors = Ancestors::Included) const;

    /// Showing and enabled, with all its ancestors.
    bool AcceptsInput() const { return IsShowing() && IsEnabled(); }

    // ---- Value and scroll offset ----

    /// Normalised: 0 to 1.
    double GetValue() const { return mValue; }

    /// Clamps, and answers the value stored.
    virtual double SetValue(double value);

    /// Leaves the normalised value as it is. kInvalidArgument for a logarithmic range with a bound of 0 or less.
    virtual Result SetValueRange(double minimum, double maximum, ValueScale scale = ValueScale::Linear);

    double NormalizedToValue(double normalized) const;

    /// Clamps into the range first.
    double ValueToNormalized(double value) const;

    /// Always whole numbers.
    PointD GetScrollOffset() const { return mScrollOffset; }

    /// Rounds, and answers the offset stored.
    virtual PointD SetScrollOffset(PointD offset);

    /// The lowest scroll offset as origin, and how far the offset may go from there as size, while `dragged` drives it.
    virtual RectD GetScrollLimits(const RCPtr<LControl>& dragged) const;

    // ---- Pointer input ----

    Result OnMouseEnter() override;
    Result OnMouseMove(const RCPtr<LPointWithModifiersParam>& param) override;
    Result OnMouseDown(const RCPtr<LMouseButtonParam>& param) override;
    Result OnMouseUp(const RCPtr<LMouseButtonParam>& param) override;
    Result OnMouseLeave() override;
    Result OnMouseButtonDown(MouseButton button, PointI point) override;
    void ReleaseMouseCapture() override;
    Result OnMouseWheel(const RCPtr<LMouseWheelParam>& param) override;

    /// Offers the event to this control and then to those beneath it, until one does not pass it on.
    Result RouteMouseWheel(const RCPtr<LMouseWheelParam>& param);
    virtual Result OnWheelVertical(const RCPtr<LMouseWheelParam>&) { return kEventPassedOn; }
    virtual Result OnWheelHorizontal(const RCPtr<LMouseWheelParam>&) { return kEventPassedOn; }

    /// Runs the click operation of the parameter's button. Each calls its hook and raises its notification; a right
    /// click then shows the context menu.
    virtual Result DispatchClick(const RCPtr<LMouseButtonParam>& param);
    virtual Result OnLeftClick(const RCPtr<LMouseButtonParam>& param);
    virtual Result OnMiddleClick(const RCPtr<LMouseButtonParam>& param);
    virtual Result OnRightClick(const RCPtr<LMouseButtonParam>& param);

    /// Where the current or last press began, in the parent's coordinates.
    PointD GetPressPoint() const { return mPress.point; }

    /// The shape of the pointer over this control; None for no shape of its own.
    void SetCursor(Cursor cursor);

    /// A left press that is held for 100 ms goes over to `target`, at this point of it. Null for no hand-over.
    /// The target is held until this control, or one above it, is destroyed or loses its window.
    void SetHoldTarget(const RCPtr<LControl>& target, PointI point);

    // ---- Dragging ----

    /// How far the pointer must travel before a press is a drag; with 0 it is one at once. kInvalidArgument below 0.
    Result SetDragThreshold(int32_t pixels);

    /// Holds for one left press: choose it in `OnConditionsChanged`.
    virtual Result SetDragMode(DragMode mode, DragOptions options);

    /// Goes on with the drag as if it had begun at the present place.
    virtual void RebaseDrag();

    /// This control, or the nearest beneath it at a point of the window, that accepts `dragged`; else null.
    virtual RCPtr<LControl> FindDropTarget(const RCPtr<LControl>& dragged, PointD windowPoint);
    virtual bool AcceptsDrop(const RCPtr<LControl>& /*dragged*/) const { return false; }

    /// Scrolls the axis by `velocity` units a second between two offsets. `owner`, if any, is a dragged control that
    /// is to follow the content.
    void StartAxisAnimation(Axis axis, double velocity, double lower, double upper,
                            const RCPtr<LControl>& owner = nullptr);

    /// kNothingToDo when the axis is at rest.
    Result StopAxisAnimation(Axis axis);

    // ---- Idle processing ----

    /// While requests are outstanding and the control is in a window, `OnIdleHook` runs at every idle pass.
    Result BeginIdleProcessing();

    /// kFailure without a request, and when the last one ends without having reached a window, so that no handler
    /// was there to remove.
    Result EndIdleProcessing();

    // ---- Focus ----

    /// Takes the focus, or passes it to the first or last child that can. kFailure when the holder refuses.
    virtual Result TakeFocus(Direction direction = Direction::Forward);
    bool CanLoseFocus() override { return true; }
    bool OnKillFocus() override;

    /// Gives the focus to the nearest focusable control from here upwards, after a press on `pressed`.
    virtual void RequestFocusFor(const RCPtr<LControl>& pressed);

    /// The descendants inherit it, down to a focus scope. Keeps the tab stop negative exactly while it is set.
    virtual void SetNotFocusable(bool notFocusable);
    bool IsNotFocusable() const { return mNotFocusable; }

    /// Whether the control can hold the focus itself, which one that has a focusable child cannot.
    bool CanTakeFocus() const;
    virtual bool HasFocusableChild() const;

    /// Either of the two: `TakeFocus` would bring the focus here or below.
    bool AcceptsFocus() const;

    /// The child that has or contains the focus; else null.
    RCPtr<LControl> GetFocusedChild() const;

    /// The control that has the focus, if it is this one or lies below it; else null.
    RCPtr<LControl> GetFocusedControl();

    // ---- Keys ----

    void OnKeyEvent(const RCPtr<LKeyParam>& key) override;

    /// The control's own use of a key while it has the focus.
    virtual Result PreviewKey(const RCPtr<LKeyParam>&) { return kEventPassedOn; }

    /// A child passes on a key other than Tab: it goes to the siblings and then to the hot keys.
    virtual void HandleKeyEvent(const RCPtr<LKeyParam>& key);

    /// A child passes on Tab.
    virtual void HandleTabKey(const RCPtr<LKeyParam>& key);

    /// Offers the key to this control's subscribers of kNidSiblingKey, those nearest before its origin first.
    virtual Result DispatchSiblingKey(const RCPtr<LKeyParam>& key);

    /// The next child in tab order that shows and is enabled, wrapping round; else null.
    virtual RCPtr<LControl> GetNextTabChild(const RCPtr<LControl>& child, Direction direction) const;

    /// From the "LHK" entries of the string table. Such a key sends its notification straight to the control.
    bool HasLocalShortcut(NotificationId id) const;
    Array<KeyCode> GetLocalShortcut(NotificationId id) const;

    // ---- Editing and commands ----

    virtual bool IsEditTarget() const { return false; }
    virtual bool CanPerformEdit(EditKind) const { return false; }

    /// Raises a "Logic Error" unless it is overridden.
    virtual Result PerformEdit(EditKind kind);

    /// Whether a menu entry that raises `command` can be chosen now. kNothingToDo leaves the question open.
    virtual Result IsCommandEnabled(NotificationId /*command*/, bool& /*enabled*/) const { return kNothingToDo; }

    // ---- Context menu and tool tip ----

    virtual const RCPtr<LMenuDescriptor>& GetContextMenuDescriptor() const { return mContextMenu; }

    /// When the notification of an entry that has a global shortcut is sent straight to the control, it goes on to
    /// the window or the application, as the shortcut would.
    Result SetContextMenuDescriptor(const RCPtr<LMenuDescriptor>& menu);

    /// Opens the skin's "contextMenu" as a child; nothing shows when the skin has none.
    Result ShowContextMenu(const RCPtr<LMenuDescriptor>& menu);

    /// The one menu of the string table's "CONTEXT_MENU." entries, or else one for each of its groups
    /// "CONTEXT_MENU0.", "CONTEXT_MENU1." and so on, by ascending number.
    std::vector<RCPtr<LMenuDescriptor>> CollectMenuEntries() const;

    const RCPtr<LMenuItemUpdater>& GetMenuItemUpdater();

    virtual String GetToolTipText() const { return mToolTipText; }

    /// Whether the parent's tool tip stands in when this control has no text for one.
    bool UsesParentToolTip() const { return mUseParentToolTip; }
    void SetUseParentToolTip(bool use) { mUseParentToolTip = use; }

    /// Shows or hides the skin's "toolTip" as a child.
    virtual void UpdateToolTip(bool show);

protected:
    // ---- Steps of creation; an override calls the base first ----

    /// One child for each sub-control whose creation is not deferred, in place of the present ones.
    virtual Result CreateChildren(const RCPtr<LControlDescriptor>& descriptor);

    /// Runs once, when the children are complete.
    virtual Result Initialize();

    /// Called by `Initialize`.
    virtual Result ApplyCreateParams();

    /// Runs after `Initialize`, and again at the end of every rebuild.
    virtual Result OnCreated() { return kOk; }

    /// The tree has been given a window.
    virtual void ProcessRootWindowAquired();

    bool AreNotificationsEnabled() const override { return mCreationComplete; }

    // ---- Hooks of the tree and the layout ----

    virtual void OnChildRemoved(const RCPtr<LControl>& /*child*/, int /*formerIndex*/) {}

    /// Around every change of the control's rectangle. At the end, the children have been laid out.
    virtual void BeginClientAreaChange();
    virtual void EndClientAreaChange();

    /// Called on the parent of a control whose rectangle has changed: lays the parent out, since its size may depend
    /// on its children, and then calls `InvalidateChild`.
    virtual Result OnParentResized(const RCPtr<LControl>& child);
    virtual void InvalidateChild(const RCPtr<LControl>& child);

    /// Called on every child when the scroll offset has changed. A docked one lays itself out.
    virtual Result OnParentScrolled(PointD oldOffset, PointD newOffset);

    /// The scroll offset has changed, and the children know.
    virtual void ScrollRetainedSurface(PointD oldOffset, PointD newOffset);

    /// A top-level control is being rebuilt in a window that has this rectangle on the screen. To move or size the
    /// window, change it and answer kNothingToDo.
    virtual Result FitWindowRect(RectD& /*rect*/) { return kOk; }

    // ---- Hooks of the appearance ----

    /// Before the labels and children, and after them. Called once for each dirty rectangle, clipped to it, with the
    /// renderer's origin at the control's.
    virtual Result DrawContent(LRenderer&) { return kOk; }
    virtual Result DrawOverlay(LRenderer&) { return kOk; }

    virtual void OnFontChanged() {}

    /// The parent's font has changed.
    virtual void ApplyInheritedFont();

    // ---- Hooks of the state; each runs before the notifications ----

    virtual void OnValueChanged() {}

    /// `change` is a copy of the control's record, so it stays as it is whatever the override sets off.
    virtual void OnConditionsChanged(const LConditionsParam& /*change*/) {}

    // ---- Hooks of the pointer; each runs before the notification ----

    virtual void OnLeftButtonDown(const RCPtr<LMouseButtonParam>&) {}
    virtual void OnLeftButtonUp(const RCPtr<LMouseButtonParam>&) {}
    virtual void OnMiddleButtonDown(const RCPtr<LMouseButtonParam>&) {}
    virtual void OnMiddleButtonUp(const RCPtr<LMouseButtonParam>&) {}
    virtual void OnRightButtonDown(const RCPtr<LMouseButtonParam>&) {}
    virtual void OnRightButtonUp(const RCPtr<LMouseButtonParam>&) {}
    virtual void OnMouseMoveHook(const RCPtr<LPointWithModifiersParam>&) {}
    virtual void OnLeftClickHook(const RCPtr<LMouseButtonParam>&) {}
    virtual void OnMiddleClickHook(const RCPtr<LMouseButtonParam>&) {}
    virtual void OnRightClickHook(const RCPtr<LMouseButtonParam>&) {}

    // ---- Hooks of the dragged control ----

    virtual void BeginDrag();
    virtual void TrackDrag(const RCPtr<LPointWithModifiersParam>& param);
    virtual void OnDragMoved(const RCPtr<LPointWithModifiersParam>&) {}
    virtual void EndDrag();

    /// May narrow the area of the parent's content inside which the pointer drags this control.
    virtual void GetDragBounds(RectD& /*bounds*/) const {}

    // ---- Hooks of the drop target ----

    virtual void OnDragEnter(const RCPtr<LControl>& /*dragged*/) {}
    virtual void OnDragOver(const RCPtr<LControl>& /*dragged*/, PointI /*point*/) {}
    virtual void OnDragLeave(const RCPtr<LControl>& /*dragged*/) {}
    virtual Result OnDrop(const RCPtr<LControl>& /*dragged*/) { return kFailure; }

    /// The edges near which a drag scrolls this control.
    virtual DragOptions GetDropAutoScrollEdges(const RCPtr<LControl>& /*dragged*/) const { return {}; }

    // ---- Other hooks ----

    /// The last step of every idle pass.
    virtual void OnIdleHook() {}

    /// The context menu has its entries and is about to show.
    virtual void OnContextMenu(const RCPtr<LControl>& /*popupMenu*/) {}

    /// Indices into `subscribers`. The key is offered from the last of them to the first.
    virtual std::vector<int> OrderSiblingKeyReceivers(const RCPtr<LKeyParam>& key,
                                                      const LNotificationClientPool& subscribers) const;

    // ---- Steps that several classes share ----

    /// Takes or returns one idle request, so that one is held exactly while it is wanted. `held` is the record of it.
    void HoldIdleRequest(bool& held, bool wanted);

    enum class TabWrapping { Allowed, Refused };

    /// Moves the focus on from the child that passed this Tab up. False when no other child takes it.
    bool FocusNextChild(const LKeyParam& tab, TabWrapping wrapping);

    /// Whether going from one child to the other passes an end of the tab order.
    bool DoesTabWrap(const RCPtr<LControl>& from, const RCPtr<LControl>& to, Direction direction) const;

    /// The tool tip of a class that offers its text there when that is cut off.
    String GetOverflowingTextOrToolTip() const { return DoesTextOverflow() ? mText : mToolTipText; }

    enum class Subscription { Add, Remove };

    /// Does for any menu what `SetContextMenuDescriptor` does for the entries that have a global shortcut.
    void SubscribeMenuShortcuts(const LMenuDescriptor& menu, Subscription subscription);

    // ---- Settings of a class ----

    /// Whether the label moves with the scroll offset.
    void SetTextScrolls(bool scrolls) { mTextScrolls = scrolls; }

    /// A focus scope does not inherit `SetNotFocusable` from its ancestors.
    void SetFocusScope(bool scope) { mFocusScope = scope; }

    /// Whether the control is itself the result of hits on its children. The last such hit is kept.
    void SetKeepsChildHits(bool keeps) { mKeepsChildHits = keeps; }
    const ControlHit& GetKeptChildHit() const { return mKeptChildHit; }

    /// Lets the parent, or at the top the window, move the focus on from this control.
    void PassTabUp(const RCPtr<LKeyParam>& key);

    /// Where a key that no control takes ends: the window's hot keys, then, unless those have it, the
    /// application's.
    void OfferToHotKeys(const KeyCode& key) const;

    /// Makes the retained surface cover the visible content, all of it dirty, or gives the surface up.
    void ResizeRetainedSurface();

private:
    friend class ChildControlList;
    class Painter;

    /// What the skin asked for, so that the font can be derived again from another base font.
    struct FontRequest {
        String face;
        float size = 0;
        int32_t style = -1;
        bool sizeIsRelative = false;
    };

    // ---- Building (Control.cpp, ControlBuilding.cpp) ----

    static const String& GetNameOf(const LControlDescriptor& descriptor);
    void Build(const RCPtr<LControlDescriptor>& descriptor);
    void AdoptDescriptor(const RCPtr<LControlDescriptor>& descriptor);
    void BuildFirstTime();
    void Rebuild(const LLayoutDescriptor& previousLayout);
    void ApplyFocusability();
    void CreateLooks();
    void ApplySkinFont();
    void KeepWindowInPlace(const LLayoutDescriptor& previousLayout);
    void LayOutAfresh(SizeD sizeOwedToChildren = {});
    void RebuildChildren();

    RCPtr<LControlDescriptor> mDescriptor;
    RCPtr<LStringTable> mStringTable;
    bool mCreationComplete = false;
    LNotificationHandler<LControl> mHandler{*this};

    // ---- Tree (ControlTree.cpp) ----

    /// True for the control itself too.
    bool Encloses(const LControl* control) const;
    void AdjustUnclippedDescendants(int32_t delta);
    void LeaveParent();
    /// Whether the window's record of the focus, the capture or the hover lies in this branch.
    bool HoldsInput() const;
    void GiveUpInput();
    /// Whether this control or an ancestor is in the middle of that.
    bool IsGivingUpInput() const;
    void ForgetInput();
    void LetGoOfWindow();

    String mName;
    RCPtr<LControl> mParent;
    /// Only a top-level control has one.
    RCPtr<LRootWindow> mRootWindow;
    ChildControlList mChildren{*this};
    int32_t mUnclippedDescendants = 0;
    bool mGivingUpInput = false;

    // ---- Layout (ControlLayout.cpp) ----

    /// Where the content's origin lies in the control's own coordinates.
    PointD GetContentOrigin(int lookIndex = kActiveLook) const;
    /// Nothing when the control has nothing to be placed against.
    std::optional<RectD> ComputeRect();
    void LayOutChildren();
    void LayOutChildrenAfter(const LControl& child);
    void InvalidateOrderInParent();

    RCPtr<LLayoutDescriptor> mLayoutDescriptor = LLayoutDescriptor::Create();
    RectD mRect;
    bool mChildLayoutSuppressed = false;
    /// The child that a walk over the children is laying out. The walk goes on to its later siblings by itself.
    const LControl* mChildInLayout = nullptr;

    // ---- Text and looks (ControlAppearance.cpp) ----

    /// Null for an empty slot and for an index out of range.
    LLook* FindLook(int index) const;
    void ResizeLooks();
    /// Gives a look the control's size, text and font.
    void PrepareLook(LLook& look) const;
    void InvalidateLook(int index);

    String mText;
    bool mTextScrolls = false;
    RCPtr<LFont> mTextFont;
    /// None after `SetFont`.
    std::optional<FontRequest> mFontRequest;
    bool mFontInheritsFromParent = false;
    LookSlots mLooks;
    float mOpacity = 1;

    // ---- Invalidation (ControlInvalidation.cpp) ----

    void InvalidateWithFloating();
    RectD GetParentRectInOwnCoordinates() const;
    void RecordWindowRectInSurface(const RectD& rect);
    bool IsDrawnInSurface(const LControl& child) const;
    void FollowClientSize();

    std::unique_ptr<RetainedSurface> mRetainedSurface;
    bool mClientChangePending = false;
    /// The client area when the change began.
    RectD mSavedClientRect;

    // ---- Hit testing (ControlHitTest.cpp) ----

    ControlHit FindChildAt(PointI point, bool clipped, int32_t zToBeat);
    bool IsHitAt(PointI point) const;

    bool mHitTestExcluded = false;
    bool mKeepsChildHits = false;
    ControlHit mKeptChildHit;

    // ---- Menus and tool tip (ControlMenus.cpp) ----

    /// Raises the chosen item's notification again before it returns: to the window's subscribers when the window's
    /// shortcuts know it, else to the application centre's.
    Result OnMenuShortcut(const RCPtr<LNotification>& notification);
    RCPtr<LControl> CreatePopup(const String& name);
    void ReleaseMenuItemUpdater();
    void LoadContextMenu();

    RCPtr<LMenuDescriptor> mContextMenu;
    RCPtr<LMenuItemUpdater> mMenuItemUpdater;
    String mToolTipText;
    bool mUseParentToolTip = false;

    // ---- Conditions (ControlConditions.cpp) ----

    /// Records the present conditions as reported, without a notification.
    void PrimeConditions();
    void ApplyCursor(LRootWindow& window, Conditions gained, Conditions lost);
    void RaiseConditionNotifications(Conditions changed);
    bool HasLetGoOfPointer(Conditions lost) const;

    /// Focus, pointer, capture, press and drag; the others are derived.
    Conditions mInputConditions;
    bool mHoverHighlight = false;
    const RCPtr<LConditionsParam> mConditionsParam = LConditionsParam::Create({}, {}, {});
    Cursor mCursor = Cursor::None;
    /// The shape that was in force before this control's own.
    Cursor mKeptCursor = Cursor::None;

    // ---- Value and scroll offset (ControlValue.cpp) ----

    void MoveContent(PointD offset);
    void RedispatchPointerIfInside();

    double mValue = 0;
    ValueRange mValueRange;
    PointD mScrollOffset;
    /// Set while `SetScrollOffset` moves the content.
    bool mScrolling = false;

    // ---- Pointer (ControlPointer.cpp) ----

    struct ButtonTraits;

    /// Null for anything but one button.
    static const ButtonTraits* FindButtonTraits(MouseButton button);
    void RecordPress(MouseButton button, PointI point);
    void StartDragIfMovedFar(const LPointWithModifiersParam& move);
    void TurnPressIntoDrag();
    Result RaiseClick(MouseButton button, const RCPtr<LMouseButtonParam>& param);
    /// Holds one idle request for as long as a press waits to be handed over.
    void UpdateHoldRequest();
    void HandOverHeldPress();

    PressState mPress;
    HoldState mHold;

    // ---- Dragging (ControlDrag.cpp) ----

    bool IsDraggingInMode() const;
    /// `TrackDrag`, if a drag is under way and this is no echo of one of its own steps.
    void ContinueDrag(const RCPtr<LPointWithModifiersParam>& param);
    PointD GetParentScrollOffset() const;
    void RecordDragStart();
    void LiftForDragAndDrop();
    void SettleAfterDragAndDrop();
    void DragInsideParent(PointD pointer);
    void FollowDragOffset();
    void DragContent(PointD offset);
    void TrackDropTarget(PointD windowPoint);
    void LeaveDropTarget();
    /// Scrolls `target` at this velocity while the drag lasts; an axis with 0 stops.
    void AutoScroll(const RCPtr<LControl>& target, PointD velocity);
    void StartFling();

    DragState mDrag;
    FlingState mFling;

    // ---- Idle processing (ControlIdle.cpp) ----

    /// Subscribes to the window's idle passes when requests are outstanding.
    Result SubscribeToIdle();
    void SubscribeBranchToIdle();
    void EndAllIdleProcessing();
    Result OnIdle(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
    void StepAxisAnimation(Axis axis);
    void ScrollAxisBy(Axis axis, double step, double lower, double upper);
    /// Lets a dragged control follow content that scrolls under a resting pointer.
    void ContinueDragAtPointer();
    void SlowDownFling(Axis axis, double seconds);
    void StopAxisAnimations();
    void ProcessPendingRemovals();

    int32_t mIdleRequests = 0;
    PerAxis<AxisAnimation> mAxisAnimation;
    ControlList mPendingRemovals;

    // ---- Focus (ControlFocus.cpp) ----

    /// Neither this control nor an ancestor within its focus scope is marked as not focusable.
    bool IsFocusAllowed() const;
    RCPtr<LControl> FindFocusableChild(Direction direction) const;
    Result PassFocusToChild(Direction direction);
    Result HoldFocus();
    bool SetContainsFocus(const LControl& requester);
    void TakeFocusOnPress();
    /// After a change of what the control can do: takes the focus from a parent that held it for want of a child.
    void ClaimFocusFromParent();
    void YieldFocusToParent();

    bool mNotFocusable = true;
    bool mFocusScope = false;

    // ---- Keys (ControlKeys.cpp) ----

    /// Loads the local shortcuts from the string table and listens for their keys. Part of `Initialize`.
    void InitializeLocalShortcuts();
    Result OnLocalShortcutKey(const RCPtr<LNotification>& notification);

    bool mWantsTab = false;
    /// Shared with the other controls of the same table. Null without a table.
    std::shared_ptr<const ShortcutTable> mLocalShortcuts;
};

} // namespace Orn
