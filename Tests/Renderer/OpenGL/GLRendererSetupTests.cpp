#include "Tests/Renderer/OpenGL/GLFixture.h"
#include "Tests/Support/Core/ThrownText.h"
#include "ornframework/Renderer/OpenGL/GLRenderer.h"

#include <bit>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

class GLRendererSetupTest : public testing::Test {
protected:
    GLRendererSetupTest() {
        host.SetStringTable(LStringTable::Create({{L"GL_ERROR_CAPTION", L"GL"},
                                                  {L"GL_ERROR_UPDATE_DRIVER", L"Update."},
                                                  {L"GL_ERROR_MESSAGE_CHOOSE_PIXEL_FORMAT", L"Choose."},
                                                  {L"GL_ERROR_MESSAGE_SET_PIXEL_FORMAT", L"Set."},
                                                  {L"GL_ERROR_MESSAGE_CREATE_CONTEXT", L"Create."},
                                                  {L"GL_ERROR_MESSAGE_GET_PROC_ADDRESS", L"Error %d: %s."}}));
    }

    auto RecordBoxes() {
        return ImportHook(MessageBoxW, [this](auto, HWND, const wchar_t* text, const wchar_t* caption, UINT type) {
            boxes.emplace_back(String::Format(L"%s|%x|%s", caption, type, text).ToNarrow().GetText());
            return IDOK;
        });
    }

    /// The exception's text when that call of the function, counted from 1, fails.
    template <class Function> std::string OpenWithFailing(Function function, int call) {
        const ImportHook hook(function, [&](auto original, auto... arguments) {
            return --call == 0 ? decltype(original(arguments...)){} : original(arguments...);
        });
        return ThrownText<std::runtime_error>([] { GLCanvas(RectI(0, 0, 32, 32)); });
    }

    /// Plays a driver whose first format has these flags and that has a better one, with those.
    static auto DescribeFormatsAs(DWORD first, DWORD better) {
        return ImportHook(DescribePixelFormat, [=, isFirst = true](auto original, HDC device, int index, UINT size,
                                                                   PIXELFORMATDESCRIPTOR* format) mutable {
            const int result = original(device, index, size, format);
            format->dwFlags = std::exchange(isFirst, false) ? first : better;
            return result;
        });
    }

    static auto OfferABetterFormat() {
        return ImportHook(wglGetProcAddress, [](auto original, const char* name) {
            return name == std::string_view("wglChoosePixelFormatARB") ? std::bit_cast<PROC>(&ChooseFormat)
                                                                       : original(name);
        });
    }

    static BOOL WINAPI ChooseFormat(HDC, const int*, const FLOAT*, UINT, int* formats, UINT* count) {
        formats[0] = GetPixelFormat(wglGetCurrentDC());
        *count = 1;
        return TRUE;
    }

    static const char* WINAPI GetExtensions(HDC) { return "WGL_first WGL_long_name x_WGL_inner WGL_long"; }

    LeakCheck leakCheck;
    TestGraphicsHost host;
    std::vector<std::string> boxes;
};

TEST_F(GLRendererSetupTest, EachFailingStepTellsTheUserAndRaises) {
    const auto recorder = RecordBoxes();
    const auto offer = OfferABetterFormat();
    const auto formats = DescribeFormatsAs(PFD_DOUBLEBUFFER, PFD_DOUBLEBUFFER);

    EXPECT_EQ(OpenWithFailing(ChoosePixelFormat, 1),
              R"(Runtime Error : Orn::LGLRenderer::LGLRenderer : Renderer\OpenGL\GLRenderer : Line 146)");
    EXPECT_THAT(OpenWithFailing(CreateWindowExW, 2), EndsWith("Line 152"));
    EXPECT_THAT(OpenWithFailing(SetPixelFormat, 1), EndsWith("Line 163"));
    EXPECT_THAT(OpenWithFailing(wglCreateContext, 1), EndsWith("Line 173"));
    EXPECT_THAT(OpenWithFailing(SetPixelFormat, 2), EndsWith("Line 249"));
    EXPECT_THAT(OpenWithFailing(SetPixelFormat, 3), EndsWith("Line 336"));
    EXPECT_EQ(OpenWithFailing(wglCreateContext, 2), "nothing raised");
    EXPECT_THAT(boxes, ElementsAre("GL|30|Choose.Update.", "GL|30|Set.Update.", "GL|30|Create.Update.",
                                   "GL|30|Set.Update.", "GL|30|Set.Update."));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(GLRendererSetupTest, TheFormatDecidesHowAFrameIsShown) {
    constexpr DWORD kCopying = PFD_DOUBLEBUFFER | PFD_SWAP_COPY;
    const struct {
        DWORD first, better;
        int swaps, copies;
    } drivers[] = {
        {kCopying, 0, 1, 0},
        {kCopying | PFD_SUPPORT_COMPOSITION, kCopying | PFD_GENERIC_FORMAT, 0, 1},
        {PFD_DOUBLEBUFFER, kCopying | PFD_SUPPORT_COMPOSITION, 1, 0},
        {0, kCopying | PFD_GENERIC_FORMAT, 0, 0},
    };
    const auto offer = OfferABetterFormat();
    for (const auto& driver : drivers) {
        SCOPED_TRACE(driver.first);
        const auto formats = DescribeFormatsAs(driver.first, driver.better);
        GLCanvas canvas({0, 0, 32, 32});
        const auto frame = [&] {
            canvas.Draw([](LRenderer& renderer) { renderer.FillRect({0, 0, 8, 8}, {1, 0, 0, 1}, BlendMode::Blend); });
        };
        EXPECT_EQ(CountCalls(wglSwapLayerBuffers, frame), driver.swaps);
        EXPECT_EQ(CountCalls(glCopyPixels, frame), driver.copies);
        if (driver.swaps + driver.copies > 0) {
            EXPECT_EQ(canvas.GetScreenPixel(4, 4), 0xFFFF0000);
        }
    }
}

TEST_F(GLRendererSetupTest, ExtensionsMatchAsWholeWordsAndAMissingQueryIsReported) {
    const auto recorder = RecordBoxes();
    PROC query = std::bit_cast<PROC>(&GetExtensions);
    const ImportHook driver(wglGetProcAddress, [&](auto, const char*) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return query;
    });
    for (const char* const name : {"WGL_first", "WGL_long_name", "WGL_long"})
        EXPECT_TRUE(LGLRenderer::IsWGLExtensionSupported(nullptr, name)) << name;
    for (const char* const name : {"", "WGL_inner", "WGL_fir", "WGL_first WGL_long_name"})
        EXPECT_FALSE(LGLRenderer::IsWGLExtensionSupported(nullptr, name)) << name;

    query = nullptr;
    EXPECT_FALSE(LGLRenderer::IsWGLExtensionSupported(nullptr, "WGL_first"));
    EXPECT_THAT(boxes, ElementsAre(AllOf(testing::StartsWith("GL|0|Error 127: "), EndsWith("\n.Update."))));
}

} // namespace
} // namespace Orn::Testing
