#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Renderer/OpenGL/GLRenderer.h"
#include "ornframework/Renderer/OpenGL/OpenGL.h"
#include "ornframework/Utilities/Text/StringTable.h"

#include <GL/wglext.h>

#include <bit>
#include <string>

namespace Orn {

// The line numbers in this file's exception texts are parts of the texts, not places in this file.

namespace {

constexpr std::string_view kConstructor = "Orn::LGLRenderer::LGLRenderer";
constexpr std::wstring_view kSetPixelFormatFailed = L"GL_ERROR_MESSAGE_SET_PIXEL_FORMAT";

String GetText(std::wstring_view id) {
    const RCPtr<LStringTable> table = GetGraphicsHost().GetStringTable();
    return table ? table->GetString(id) : String();
}

String GetMessageWithAdvice(std::wstring_view id) {
    return GetText(id) + GetText(L"GL_ERROR_UPDATE_DRIVER");
}

void ShowMessage(const String& message, UINT type) {
    MessageBoxW(nullptr, message.GetText(), GetText(L"GL_ERROR_CAPTION").GetText(), type);
}

[[noreturn]] void ReportAndThrow(std::wstring_view messageID, const Origin& origin) {
    ShowMessage(GetMessageWithAdvice(messageID), MB_OK | MB_ICONEXCLAMATION);
    Throw<std::runtime_error>(origin);
}

void ReportMissingExtensionQuery(DWORD error) {
    constexpr uint32_t kMaxMessageLength = 179;
    wchar_t* reason = nullptr;
    const ScopeExit freeReason([&] { LocalFree(reason); });
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
    const String format = GetMessageWithAdvice(L"GL_ERROR_MESSAGE_GET_PROC_ADDRESS");
    ShowMessage(String::FormatChecked(format, error, String(reason)).Left(kMaxMessageLength), MB_OK);
}

template <class Function> Function GetExtensionFunction(const char* name) {
    return std::bit_cast<Function>(wglGetProcAddress(name));
}

class WindowDC {
public:
    explicit WindowDC(HWND window) : mWindow(window), mHandle(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() { ReleaseDC(mWindow, mHandle); }

    operator HDC() const { return mHandle; }

private:
    HWND mWindow;
    HDC mHandle;
};

PIXELFORMATDESCRIPTOR MakeDescriptor() {
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    return descriptor;
}

PIXELFORMATDESCRIPTOR MakeFormatRequest() {
    PIXELFORMATDESCRIPTOR request = MakeDescriptor();
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_SWAP_COPY | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = 32;
    return request;
}

PIXELFORMATDESCRIPTOR Describe(HDC deviceContext, int formatIndex) {
    PIXELFORMATDESCRIPTOR descriptor = MakeDescriptor();
    DescribePixelFormat(deviceContext, formatIndex, sizeof descriptor, &descriptor);
    return descriptor;
}

/// The first double-buffered format whose swap copies, or 0.
int ChooseCopyingFormat(HDC deviceContext) {
    const auto choose = GetExtensionFunction<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
    if (!choose)
        return 0;

    // clang-format off
    constexpr int kAttributes[] = {
        WGL_DRAW_TO_WINDOW_ARB, GL_TRUE,
        WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB,
        WGL_DOUBLE_BUFFER_ARB, GL_TRUE,
        WGL_SWAP_METHOD_ARB, WGL_SWAP_COPY_ARB,
        0};
    // clang-format on
    constexpr UINT kMaxFormats = 64;
    int formats[kMaxFormats] = {};
    UINT count = 0;
    const bool found = choose(deviceContext, kAttributes, nullptr, kMaxFormats, formats, &count) && count > 0;
    return found ? formats[0] : 0;
}

bool IsSoftwareFormat(int formatIndex, DWORD flags) {
    // Some drivers describe this accelerated format as a generic one.
    constexpr int kMislabeledIndex = 14;
    constexpr DWORD kMislabeledFlags = PFD_SUPPORT_COMPOSITION | PFD_SWAP_COPY | PFD_GENERIC_FORMAT |
                                       PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER;
    return (flags & PFD_GENERIC_FORMAT) != 0 && !(formatIndex == kMislabeledIndex && flags == kMislabeledFlags);
}

void InitializeGLState() {
    glClearColor(0, 0, 0, 0);
    glColor4f(1, 1, 1, 1);
    for (const GLenum feature : {GL_LIGHTING, GL_DITHER, GL_DEPTH_TEST, GL_CULL_FACE, GL_POLYGON_SMOOTH})
        glDisable(feature);
    for (const GLenum feature :
         {GL_TEXTURE_2D, GL_BLEND, GL_ALPHA_TEST, GL_POINT_SMOOTH, GL_LINE_SMOOTH, GL_SCISSOR_TEST})
        glEnable(feature);
    for (const GLenum hint : {GL_LINE_SMOOTH_HINT, GL_PERSPECTIVE_CORRECTION_HINT, GL_POLYGON_SMOOTH_HINT})
        glHint(hint, GL_NICEST);
    glShadeModel(GL_FLAT);
    BlendByAlpha();
    glAlphaFunc(GL_GREATER, 1.0f / 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

void LGLRenderer::GLContextDeleter::operator()(GLContextHandle context) const {
    wglDeleteContext(context);
}

bool LGLRenderer::IsWGLExtensionSupported(DeviceContextHandle deviceContext, std::string_view name) {
    if (name.empty() || name.find(' ') != name.npos)
        return false;

    const auto getExtensions = GetExtensionFunction<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB");
    if (!getExtensions) {
        ReportMissingExtensionQuery(GetLastError());
        return false;
    }
    const char* const extensions = getExtensions(deviceContext);
    const auto betweenBlanks = [](std::string_view text) { return ' ' + std::string(text) + ' '; };
    return extensions && betweenBlanks(extensions).find(betweenBlanks(name)) != std::string::npos;
}

void LGLRenderer::CreateGLContext() {
    const PIXELFORMATDESCRIPTOR request = MakeFormatRequest();
    const WindowDC windowDC(mWindow);
    const int formatIndex = ChoosePixelFormat(windowDC, &request);
    if (formatIndex == 0)
        ReportAndThrow(L"GL_ERROR_MESSAGE_CHOOSE_PIXEL_FORMAT", {kConstructor, kSourceFile, 146});

    // A window's format can be set only once, and better ones can be asked for only through a GL context.
    const HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_BORDER | WS_SYSMENU, 0, 0, 1, 1, nullptr,
                                       nullptr, nullptr, nullptr);
    if (!probe)
        Throw<std::runtime_error>({kConstructor, kSourceFile, 152});
    const ScopeExit destroyProbe([probe] { DestroyWindow(probe); });
    const WindowDC probeDC(probe);

    if (!SetPixelFormat(probeDC, formatIndex, &request))
        ReportAndThrow(kSetPixelFormatFailed, {kConstructor, kSourceFile, 163});
    mGLContext.reset(wglCreateContext(probeDC));
    if (!mGLContext)
        ReportAndThrow(L"GL_ERROR_MESSAGE_CREATE_CONTEXT", {kConstructor, kSourceFile, 173});

    const DWORD flags = Describe(probeDC, formatIndex).dwFlags;
    mPixelFormat = {formatIndex, (flags & PFD_DOUBLEBUFFER) != 0,
                    (flags & (PFD_SWAP_COPY | PFD_SUPPORT_COMPOSITION)) == PFD_SWAP_COPY};
    if (!mPixelFormat.doubleBuffered || !mPixelFormat.swapCopies)
        UpgradeGLContext(windowDC, probeDC);
}

void LGLRenderer::UpgradeGLContext(DeviceContextHandle windowDC, DeviceContextHandle probeDC) {
    const ScopedGLBinding binding({probeDC, mGLContext.get()});
    if (!IsWGLExtensionSupported(probeDC, "WGL_ARB_pixel_format"))
        return;
    const int formatIndex = ChooseCopyingFormat(windowDC);
    if (formatIndex == 0)
        return;
    const PIXELFORMATDESCRIPTOR descriptor = Describe(windowDC, formatIndex);
    const DWORD flags = descriptor.dwFlags;
    if (IsSoftwareFormat(formatIndex, flags))
        return;

    if (!SetPixelFormat(windowDC, formatIndex, &descriptor))
        ReportAndThrow(kSetPixelFormatFailed, {kConstructor, kSourceFile, 249});
    if (GLContext upgraded{wglCreateContext(windowDC)}) {
        mGLContext = std::move(upgraded);
        mPixelFormat = {formatIndex, (flags & PFD_DOUBLEBUFFER) != 0, (flags & PFD_SWAP_COPY) != 0};
    }
}

Result LGLRenderer::InitRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target,
                                          RCPtr<LRenderContextInfo>& context) {
    if (!mGLContext)
        return kFailure;
    const WindowHandle surface = window ? window : mWindow;
    const WindowDC deviceContext(surface);
    const PIXELFORMATDESCRIPTOR descriptor = MakeDescriptor();
    if (!SetPixelFormat(deviceContext, mPixelFormat.index, &descriptor))
        ReportAndThrow(kSetPixelFormatFailed, {"Orn::LGLRenderer::InitRenderContextInfo", kSourceFile, 336});

    const ScopedGLBinding binding({deviceContext, mGLContext.get()});
    context = MakeRC<LGLRenderContextInfo>(bounds, surface, target);
    InitializeGLState();
    return kOk;
}

} // namespace Orn
