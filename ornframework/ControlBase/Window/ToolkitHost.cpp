#include "ornframework/ControlBase/Window/ToolkitHost.h"

#include "ornframework/ControlBase/Window/Clipboard.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/Notification/NotificationCenter.h"
#include "ornframework/ObjectBase/Exception.h"

#include <algorithm>

namespace Orn {
namespace {

constinit ToolkitHost* gHost = nullptr;

} // namespace

ToolkitHost& GetToolkitHost() {
    // The line number is the text's own, not a place in this file.
    if (!gHost)
        Throw<std::logic_error>({"Orn::GetToolkitHost", R"(ControlBase\ToolkitHost)", 18}, "There is no application");
    return *gHost;
}

Cursor GetCursorByName(std::wstring_view name) {
    return GetToolkitHost().GetCursorByName(name);
}

ToolkitHost::ToolkitHost() : mCurrentHost(gHost, this), mClipboard(LClipboard::Create()) {}

ToolkitHost::~ToolkitHost() = default;

void ToolkitHost::AddRootWindow(const RCPtr<LRootWindow>& window) {
    if (window && std::ranges::count(mRootWindows, window) == 0)
        mRootWindows.push_back(window);
}

void ToolkitHost::RemoveRootWindow(const RCPtr<LRootWindow>& window) {
    // The window's teardown must not run while the list is half changed.
    const RCPtr<LRootWindow> keepAlive = window;
    std::erase(mRootWindows, keepAlive);
}

RCPtr<LRootWindow> ToolkitHost::GetMainRootWindow() const {
    return mRootWindows.empty() ? nullptr : mRootWindows.front();
}

RCPtr<LRootWindow> ToolkitHost::GetActiveRootWindow() const {
    const auto active = std::find_if(mRootWindows.rbegin(), mRootWindows.rend(),
                                     [](const RCPtr<LRootWindow>& window) { return window->IsActive(); });
    return active == mRootWindows.rend() ? nullptr : *active;
}

bool ToolkitHost::ProcessIdle(bool dispatchIdle) {
    bool hasMore = LNotificationCenterManager::GetInstance()->ProcessAllQueues(dispatchIdle);

    // A handler may open and close windows.
    const std::vector<RCPtr<LRootWindow>> windows(mRootWindows.rbegin(), mRootWindows.rend());
    for (const RCPtr<LRootWindow>& window : windows)
        hasMore |= window->ProcessKeyQueue(dispatchIdle);
    return hasMore;
}

bool ToolkitHost::OnLoopIdle(int idleCount) {
    constexpr int kLastIdleCount = 2;
    return ProcessIdle(idleCount == 0) && idleCount < kLastIdleCount;
}

} // namespace Orn
