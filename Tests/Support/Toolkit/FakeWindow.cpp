#include "Tests/Support/Toolkit/FakeWindow.h"

#include "Tests/Support/Toolkit/TestToolkitHost.h"

namespace Orn::Testing {

FakeWindow::FakeWindow(TestToolkitHost& host, const RCPtr<LRenderer>& renderer, const RectI& screenRect)
    : mHost(host), mScreenRect(screenRect), mRootWindow(LRootWindow::Create(renderer, this)),
      mCursor(host.GetCursorByName(CursorName::kDefault)) {
    CreateSurface();
    host.AddRootWindow(mRootWindow);
}

void FakeWindow::CreateSurface() {
    const RCPtr<LRenderer>& renderer = mRootWindow->GetRenderer();
    const SizeI size(std::max(mScreenRect.width, 1), std::max(mScreenRect.height, 1));
    if (const RCPtr<LRecordingRenderer> recorder{renderer})
        mContext = recorder->CreateContext(size);
    else
        mContext = mCanvas.emplace(size, renderer).GetContext();
}

void FakeWindow::Close() {
    const RCPtr<LRootWindow> window = std::move(mRootWindow);
    if (!window)
        return;
    window->DetachOSServices();
    mHost.RemoveRootWindow(window);
    mHost.OnWindowClosed(*this);
}

void FakeWindow::Resize(SizeI clientSize) {
    mRootWindow->UpdateLayout(clientSize);
    SetClientRect(mScreenRect.WithSize(clientSize));
}

LRegion FakeWindow::Paint() {
    const RCPtr<LRootWindow> window = mRootWindow;
    LRegion dirty;
    window->TakeDirtyRegion(dirty);
    const CAutoRenderPass pass(*window->GetRenderer(), mContext);
    window->Paint(dirty);
    return dirty;
}

void FakeWindow::PaintAll() {
    InvalidateAll();
    Paint();
}

Result FakeWindow::SetTitle(const String& title) {
    mTitle = title;
    return kOk;
}

void FakeWindow::InvalidateAll() {
    mRootWindow->MarkWholeWindowDirty();
}

void FakeWindow::SetClientRect(const RectI& screenRect) {
    if (std::exchange(mScreenRect, screenRect).Size() == screenRect.Size())
        return;
    CreateSurface();
    InvalidateAll();
    mRootWindow->ResizeRootControl(screenRect.Size());
}

Result FakeWindow::Redraw() {
    PaintAll();
    return kOk;
}

void FakeWindow::EndModal(int32_t result) {
    mModalResult = result;
    if (!mInModalLoop)
        Close();
}

int32_t FakeWindow::RunModalLoop() {
    {
        const ScopedValue inLoop(mInModalLoop, true);
        mHost.RunModalScript();
        mHost.ProcessIdle(true);
    }
    Close();
    return mModalResult.value_or(kModalAborted);
}

bool FakeWindow::IsActive() const {
    return mHost.GetActiveWindow() == this;
}

Result FakeWindow::SetFocus() {
    mHost.Activate(this);
    return kOk;
}

PointI FakeWindow::GetCursorPosition() {
    return ScreenToClient(mHost.GetPointerPosition());
}

MouseButtons FakeWindow::GetMouseButtonState() {
    return mHost.GetMouseButtonState();
}

} // namespace Orn::Testing
