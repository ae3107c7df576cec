#include "Tests/Support/Application/GalleryFixture.h"
#include "ornframework/Controls/PopupMenu.h"
#include "ornframework/Controls/TextBox.h"

namespace Orn::Testing {
namespace {

using GalleryMenus = GalleryFixture;

TEST_F(GalleryMenus, TheEditMenuCutsAndPastes) {
    const auto box = Find<LTextBox>(L"fields/textBox");
    Click(box);
    Type(L"Studio");
    box->SelectAll();
    Click(box, MouseButton::Right);
    const auto cut = Find<LPopupMenu>(L"fields/textBox/contextMenu")->GetRowControl(0);
    MovePointer(CenterOf(cut));
    SaveScreenshot(L"GalleryEditMenu");
    Click(cut);
    EXPECT_TRUE(RunUntil([&] { return box->GetText().IsEmpty(); }));

    Click(box, MouseButton::Right);
    PressKey(VirtualKey::Down);
    PressKey(VirtualKey::Return);
    EXPECT_TRUE(RunUntil([&] { return box->GetText() == L"Studio"; }));
}

TEST_F(GalleryMenus, MenusAndToolTipsShowOverTheirNeighboursAndLeaveNoTrace) {
    const PointI nowhere{4, 4};
    const auto status = Find(L"statusBar/label1");
    MovePointer(nowhere);
    const std::vector<uint32_t> closed = GetPixels();

    Click(Find(L"menus/mainMenu/title0"));
    const auto menu = Find<LPopupMenu>(L"menus/mainMenu/menu");
    menu->GetMenu()->GetItem(1)->GetItem(1)->checked = true;
    MovePointer(CenterOf(menu->GetRowControl(1)));
    ASSERT_TRUE(menu->GetOpenSubMenu());
    MovePointer(CenterOf(menu->GetOpenSubMenu()->GetRowControl(0)));
    EXPECT_TRUE(RunUntil([&] { return status->GetText() == L"Open the studio"; }));
    SaveScreenshot(L"GalleryMenu");
    Click(nowhere);
    EXPECT_TRUE(RunUntil([&] { return status->GetText() == L"Ready"; }));

    MovePointer(CenterOf(Find(L"menus/comboMenu")));
    EXPECT_TRUE(RunUntil([&] { return Find(L"menus/comboMenu/toolTip")->IsShowing(); }));
    SaveScreenshot(L"GalleryToolTip");
    EXPECT_TRUE(GetPixels() != closed);
    MovePointer(nowhere);
    EXPECT_TRUE(GetPixels() == closed);
}

} // namespace
} // namespace Orn::Testing
