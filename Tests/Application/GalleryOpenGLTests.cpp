#include "Tests/Support/Application/RealWindowFixture.h"

namespace Orn::Testing {
namespace {

class GalleryOnOpenGL : public RealWindowFixture {
protected:
    GalleryOnOpenGL() : RealWindowFixture(RendererKind::OpenGL) { ShowFolder(L"::"); }
};

TEST_F(GalleryOnOpenGL, KeepsItsFirstLayoutAndPartialRepaintsShowWhatAFullOneDoes) {
    // Its width is that of its text, which was first measured before there was a window.
    const auto title = Find(L"menus/mainMenu/title0");
    const double titleWidth = title->GetSize().width;

    Resize(GetWindow()->GetScreenRect().Size() + SizeI(16, 16));
    Click(Find(L"basics/check1"));
    Click(Find(L"fields/textBox"));
    Type(L"Studio");
    MovePointer(CenterOf(Find(L"lists/list")));
    TurnWheel(-120);
    const std::vector<uint32_t> closed = GetPixels();
    Click(title);
    SaveScreenshot(L"GalleryOpenGL");
    EXPECT_EQ(title->GetSize().width, titleWidth);

    const std::vector<uint32_t> patched = GetPixels();
    GetWindow()->Invalidate(RectI(GetWindow()->GetScreenRect().Size()));
    Settle();
    EXPECT_TRUE(GetPixels() == patched);
    EXPECT_TRUE(patched != closed);
}

} // namespace
} // namespace Orn::Testing
