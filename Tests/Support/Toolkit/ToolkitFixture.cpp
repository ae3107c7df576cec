#include "Tests/Support/Toolkit/ToolkitFixture.h"

#include "ornframework/Utilities/Geometry/Rounding.h"
#include "ornframework/Utilities/Text/StringArray.h"

namespace Orn::Testing {

Spot::Spot(const RCPtr<LControl>& control, PointI localPoint)
    : point(AddRoundedOffset(localPoint, control->GetWindowPosition())) {}

ToolkitFixture::ToolkitFixture(TextMetrics metrics) : mHost(metrics) {}

ToolkitFixture::~ToolkitFixture() = default;

// ---- Skins and windows ----

void ToolkitFixture::LoadSkin(std::string_view document) {
    LControlFactory& factory = GetFactory();
    ASSERT_EQ(factory.ParseXml(DocumentKind::Skins, document), kOk) << "line " << factory.GetLastParseError().line;
    factory.SetCurrentSkinSet(factory.GetSkinSetCount() - 1);
}

void ToolkitFixture::LoadGallery() {
    ASSERT_EQ(GetFactory().LoadFromFolder(L"::", kEnglish), kOk);
}

void ToolkitFixture::LoadStrings(const std::string& tableId, const Texts& strings) {
    ASSERT_EQ(GetFactory().ParseXml(DocumentKind::StringTables, MakeStringTable(tableId, strings)), kOk);
}

RCPtr<LControl> ToolkitFixture::Open(const String& name) {
    RCPtr<LControl> control = GetFactory().CreateControlByName(name, nullptr);
    if (!control)
        throw std::logic_error("The skin has no such top-level control");
    mHost.OpenWindow(control).Paint();
    return control;
}

RCPtr<LControl> ToolkitFixture::Show(const SkinControl& control, std::vector<SkinControl> others) {
    others.push_back(control);
    LoadSkin(MakeSkin(others));
    return Open(control.name.c_str());
}

FakeWindow& ToolkitFixture::GetWindow() const {
    if (!mHost.GetActiveWindow())
        throw std::logic_error("No window is active");
    return *mHost.GetActiveWindow();
}

RCPtr<LControl> ToolkitFixture::FindAny(const String& path) const {
    RCPtr<LControl> control = GetRoot();
    for (const String& name : path.Split(L"/"))
        control = control ? control->GetChildByName(name) : nullptr;
    return control;
}

std::string ToolkitFixture::GetFocusName() const {
    const RCPtr<LControl>& focused = GetRootWindow()->GetFocusedControl();
    return focused ? focused->GetName().ToNarrow().GetText() : "";
}

// ---- Pointer ----

void ToolkitFixture::MoveTo(const Spot& spot, Modifiers modifiers) {
    mHost.SetModifiers(modifiers);
    const PointI onScreen = GetWindow().ClientToScreen(spot.point);
    if (onScreen == mHost.GetPointerPosition())
        return;
    mHost.SetPointerPosition(onScreen);
    GetRootWindow()->DispatchMouseMove(spot.point, modifiers);
}

void ToolkitFixture::SendButton(ButtonEvent event, const Spot& spot, MouseButton button, Modifiers modifiers) {
    MoveTo(spot, modifiers);
    mHost.SetButton(button, event != ButtonEvent::Up);
    GetRootWindow()->DispatchMouseButton(event, button, modifiers, spot.point);
}

void ToolkitFixture::Press(const Spot& spot, MouseButton button, Modifiers modifiers) {
    SendButton(ButtonEvent::Down, spot, button, modifiers);
}

void ToolkitFixture::Release(const Spot& spot, MouseButton button, Modifiers modifiers) {
    SendButton(ButtonEvent::Up, spot, button, modifiers);
}

void ToolkitFixture::Click(const Spot& spot, MouseButton button, Modifiers modifiers) {
    Press(spot, button, modifiers);
    Release(spot, button, modifiers);
}

void ToolkitFixture::DoubleClick(const Spot& spot, MouseButton button, Modifiers modifiers) {
    Click(spot, button, modifiers);
    SendButton(ButtonEvent::DoubleClick, spot, button, modifiers);
    Release(spot, button, modifiers);
}

void ToolkitFixture::Drag(const Spot& from, const Spot& to, Modifiers modifiers) {
    Press(from, MouseButton::Left, modifiers);
    Release(to, MouseButton::Left, modifiers);
}

void ToolkitFixture::TurnWheel(const Spot& spot, WheelDirection direction, Modifiers modifiers) {
    MoveTo(spot, modifiers);
    GetRootWindow()->DispatchMouseWheel(spot.point, modifiers, direction);
}

// ---- Keyboard ----

void ToolkitFixture::SendKey(const KeyCode& key) {
    mHost.SetModifiers(key.GetModifiers());
    GetRootWindow()->DispatchKey(LKeyParam::Create(key, true));
}

void ToolkitFixture::PressKey(VirtualKey key, Modifiers modifiers) {
    SendKey(KeyCode::Pressed(key, modifiers));
    SendKey(KeyCode::Released(key, modifiers));
    mHost.SetModifiers({});
}

void ToolkitFixture::Type(const String& text) {
    for (const wchar_t character : text)
        SendKey(KeyCode(character));
}

std::string ToolkitFixture::PressTab(int presses, Modifiers modifiers) {
    std::string names;
    while (presses-- > 0) {
        PressKey(VirtualKey::Tab, modifiers);
        names += GetFocusName();
    }
    return names;
}

// ---- Time ----

void ToolkitFixture::Wait(uint32_t milliseconds, uint32_t step) {
    while (milliseconds > 0) {
        const uint32_t passed = std::min(milliseconds, step);
        milliseconds -= passed;
        AdvanceClock(passed);
        Idle();
    }
}

// ---- What the user sees ----

LRegion ToolkitFixture::Paint() {
    GetRecorder().ClearCalls();
    return GetWindow().Paint();
}

void ToolkitFixture::PaintAll() {
    GetWindow().InvalidateAll();
    Paint();
}

uint32_t ToolkitFixture::GetColorAt(const Spot& spot) {
    PaintAll();
    return GetRecorder().GetFillColorAt(spot.point).value_or(0);
}

std::vector<String> ToolkitFixture::GetVisibleTexts() {
    PaintAll();
    return GetRecorder().GetVisibleTexts();
}

} // namespace Orn::Testing
