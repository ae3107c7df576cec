#include "Tests/Support/Application/RealWindowFixture.h"

#include "StandIns/Mfc/MessagePump.h"
#include "Tests/Support/Application/RealDesktop.h"
#include "Tests/Support/Core/TemporaryFolder.h"
#include "Tests/Support/Core/Waiting.h"
#include "Tests/Support/Graphics/GdiCanvas.h"
#include "ornframework/ControlBase/Window/Desktop.h"
#include "ornframework/Notification/NotificationCenter.h"
#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/Utilities/Geometry/Rounding.h"
#include "ornframework/Utilities/Graphics/GdiPlusSession.h"
#include "ornframework/Utilities/Text/StringArray.h"

#include <stdexcept>

namespace Orn::Testing {
namespace {

class LTestApp : public LFrameworkApp {
public:
    LTestApp(RCPtr<LControlFactory> factory, RendererKind rendererKind)
        : LFrameworkApp({L"Test", L"OrnTestWindow"}, std::move(factory)), mRendererKind(rendererKind) {}

    RendererKind GetRendererKind() const override { return mRendererKind; }

private:
    RendererKind mRendererKind;
};

} // namespace

RealWindowFixture::RealWindowFixture(RendererKind rendererKind)
    : mRendererKind(rendererKind), mFactory(MakeRC<LControlFactory>(L"Test")) {
    // One for all tests: starting GDI+ is slow.
    static const NoDestructor<GdiPlusSession> session;
}

RealWindowFixture::~RealWindowFixture() {
    mLaterActions = {};
    if (mApp)
        mApp->Stop();
    mApp = nullptr;
    mFactory = nullptr;
    LFont::GetFontList().clear();

    // Nothing may be left for the next test, least of all a quit message.
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
}

void RealWindowFixture::Show() {
    MovePointerOnScreen(Desktop::GetWorkArea().BottomRight() - PointI(1, 1));
    mApp = MakeRC<LTestApp>(mFactory, mRendererKind);
    mApp->Start();
    SetForegroundWindow(GetHandle());
    Settle();
}

void RealWindowFixture::ShowSkin(std::string_view skins, std::string_view stringTables) {
    if (!stringTables.empty()) {
        ASSERT_EQ(mFactory->ParseXml(DocumentKind::StringTables, stringTables), kOk);
    }
    ASSERT_EQ(mFactory->ParseXml(DocumentKind::Skins, skins), kOk);
    Show();
}

void RealWindowFixture::ShowFolder(const String& folder) {
    ASSERT_EQ(mFactory->LoadFromFolder(folder, kEnglish), kOk);
    Show();
}

RCPtr<LRootWindow> RealWindowFixture::GetWindow() const {
    const RCPtr<LRootWindow> active = mApp->GetActiveRootWindow();
    return active ? active : mApp->GetMainRootWindow();
}

WindowHandle RealWindowFixture::GetHandle() const {
    return GetWindow()->GetOSServices()->GetHandle();
}

LControl& RealWindowFixture::FindControl(const String& path) const {
    LControl* control = GetWindow()->GetRootControl().Get();
    for (const String& name : path.Split(L"/")) {
        control = control->GetChildByName(name).Get();
        if (!control)
            throw std::invalid_argument(std::string("No control ") + path.ToNarrow().GetText());
    }
    return *control;
}

PointI RealWindowFixture::CenterOf(const RCPtr<LControl>& control) {
    return RoundPointToInt(control->GetWindowPosition() + control->GetBounds().Center());
}

void RealWindowFixture::MovePointer(const PointI& point) {
    MovePointerOnScreen(GetWindow()->GetScreenRect().Origin() + point);
    Settle();
}

void RealWindowFixture::SendButton(MouseButton button, bool down) {
    if (button == MouseButton::Left)
        SendMouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    else if (button == MouseButton::Middle)
        SendMouse(down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP);
    else
        SendMouse(down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
    Settle();
}

void RealWindowFixture::PressButton(MouseButton button) {
    SendButton(button, true);
}

void RealWindowFixture::ReleaseButton(MouseButton button) {
    SendButton(button, false);
}

void RealWindowFixture::Click(const PointI& point, MouseButton button) {
    MovePointer(point);
    PressButton(button);
    ReleaseButton(button);
}

void RealWindowFixture::Click(const RCPtr<LControl>& control, MouseButton button) {
    Click(CenterOf(control), button);
}

void RealWindowFixture::TurnWheel(int32_t units, Axis axis) {
    if (axis == Axis::Y) {
        SendMouse(MOUSEEVENTF_WHEEL, units);
    } else {
        // Posted, because Wine would put client coordinates into this message where Windows puts the screen's.
        const PointI pointer = Desktop::GetPointerPosition();
        PostMessageW(GetHandle(), WM_MOUSEHWHEEL, MAKEWPARAM(0, units), MAKELPARAM(pointer.x, pointer.y));
    }
    Settle();
}

void RealWindowFixture::PressKey(VirtualKey key, Modifiers modifiers) {
    SendKeyStroke(key, modifiers);
    Settle();
}

void RealWindowFixture::Type(std::wstring_view text) {
    for (const wchar_t character : text) {
        SendKey(0, character, KEYEVENTF_UNICODE);
        SendKey(0, character, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
        Settle();
    }
}

void RealWindowFixture::Resize(const SizeI& clientSize) {
    RECT frame;
    GetWindowRect(GetHandle(), &frame);
    const SizeI growth = clientSize - GetWindow()->GetScreenRect().Size();
    frame.right += growth.width;
    frame.bottom += growth.height;
    SendMessageW(GetHandle(), WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&frame));
    const RectI rect = Desktop::ToRect(frame);
    SetWindowPos(GetHandle(), nullptr, rect.x, rect.y, rect.width, rect.height, SWP_NOZORDER);
    Settle();
}

void RealWindowFixture::Settle() {
    CMessagePump pump;
    const auto pumpAll = [&] {
        while (CMessagePump::IsMessageWaiting())
            mHasQuit |= !pump.PumpMessage();
    };
    pumpAll();
    for (int idleCount = 0; mApp->OnLoopIdle(idleCount);)
        ++idleCount;
    pumpAll();
}

bool RealWindowFixture::RunUntil(const std::function<bool()>& condition) {
    return Eventually([&] {
        Settle();
        return condition();
    });
}

void RealWindowFixture::Later(std::function<void()> action) {
    mLaterActions.On(GetApplicationNotificationCenter(), kNidIdle, [this, action](const RCPtr<LNotification>&) mutable {
        const RCPtr<LRootWindow> newest = mApp->GetRootWindows().back();
        if (action && newest->GetOSServices()->IsInModalLoop())
            std::exchange(action, nullptr)();
    });
}

uint32_t RealWindowFixture::GetPixel(const PointI& point) const {
    return GetPixels().at(static_cast<size_t>(point.y * GetWindow()->GetScreenRect().width + point.x));
}

std::vector<uint32_t> RealWindowFixture::GetPixels() const {
    return CaptureClientArea(GetHandle());
}

void RealWindowFixture::SaveScreenshot(const String& name) const {
    SavePng(*MakeBitmap(GetWindow()->GetScreenRect().Size(), GetPixels()), BesideProgram(name + L".png"));
}

} // namespace Orn::Testing
