#include "Tests/Support/Application/GalleryFixture.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/Controls/Button.h"
#include "ornframework/Controls/CheckedListBox.h"
#include "ornframework/Controls/Dialog.h"
#include "ornframework/Controls/MultiColumnListBox.h"
#include "ornframework/Controls/Panel.h"
#include "ornframework/Controls/TreeView.h"
#include "ornframework/System/Win32.h"

namespace Orn::Testing {
namespace {

class GalleryTest : public GalleryFixture {
protected:
    GalleryTest() { GetFactory().RegisterControlClass(L"Test.Dialog", &LControl::Create<LDialog>); }

    int32_t RunDialog(std::function<void()> user) {
        Later(std::move(user));
        return RCPtr<LDialog>(GetFactory().CreateControlByName(L"dialog", nullptr))->DoModal();
    }
};

TEST_F(GalleryTest, ShowsEveryControlInTheFrameworksSkin) {
    for (const wchar_t* name : {L"basics/toggle", L"basics/radio2", L"basics/check1"})
        Click(Find(name));
    EXPECT_EQ(GetPixelOf(Find(L"basics/radio2"), {5, 10}), kAccentColor);
    EXPECT_EQ(GetPixelOf(Find(L"basics/radio1"), {5, 10}), kFieldColor);
    SaveScreenshot(L"Gallery");
}

TEST_F(GalleryTest, AButtonShowsHoverPressAndFocus) {
    const auto button = Find(L"basics/push");
    EXPECT_EQ(GetPixelOf(button, {4, 4}), kFieldColor);
    MovePointer(CenterOf(button));
    EXPECT_EQ(GetPixelOf(button, {4, 4}), kHoverColor);
    EXPECT_NE(GetPixelOf(button, {0, 4}), kAccentColor);
    PressButton();
    EXPECT_EQ(GetPixelOf(button, {4, 4}), kPressedColor);
    ReleaseButton();
    EXPECT_EQ(GetPixelOf(button, {0, 4}), kAccentColor);
}

TEST_F(GalleryTest, APanelScrollsToItsFarCornerByWheelAndBar) {
    const auto panel = Find<LPanel>(L"basics/scrollPanel");
    MovePointer(CenterOf(panel));
    TurnWheel(-120);
    EXPECT_EQ(panel->GetScrollOffset(), PointD(0, 10));

    for (const wchar_t* bar : {L"hBar", L"vBar"}) {
        MovePointer(CenterOf(Find(String(L"basics/scrollPanel/") + bar + L"/channel/thumb")));
        PressButton();
        MovePointer(CenterOf(panel) + PointI(300, 200));
        ReleaseButton();
    }
    EXPECT_EQ(panel->GetContentRect().MovedTo(panel->GetScrollOffset()).BottomRight(),
              Find(L"basics/scrollPanel/far")->GetRect().BottomRight());
}

// The disabled button, the labels and the headings take no focus; the panel inside has its turn in the middle.
TEST_F(GalleryTest, TabWalksThroughAPanelAndThePanelInsideItAndShiftTabWalksBack) {
    const auto press = [&](Modifiers modifiers) {
        String visited;
        for (int step = 0; step < 9; ++step) {
            PressKey(VirtualKey::Tab, modifiers);
            visited += GetWindow()->GetFocusedControl()->GetName() + L" ";
        }
        return visited;
    };
    Click(Find(L"basics/primary"));
    EXPECT_EQ(press({}), L"push toggle check1 check2 radio1 radio2 near far list ");
    EXPECT_EQ(press(Modifier::Shift), L"far near radio2 radio1 check2 check1 toggle push primary ");
}

TEST_F(GalleryTest, ListsScrollSelectCheckAndShowTheirIcons) {
    const auto list = Find<LListBox>(L"lists/list");
    MovePointer(CenterOf(list));
    TurnWheel(-120);
    Click(list->GetRowControl(1));
    EXPECT_EQ(list->GetItemText(list->GetCurrentIndex()), L"Stage left");
    EXPECT_EQ(GetPixelOf(list->GetRowControl(1), {2, 2}), kSelectionColor);

    const auto checkBox = Find<LCheckedListBox>(L"lists/checkedList")->GetRowControl(1)->GetCheckBox();
    Click(checkBox);
    MovePointer(CenterOf(list));
    EXPECT_EQ(GetPixelOf(checkBox, {5, 5}), kAccentColor);

    // Three icons for four items, of which the first is a dot. A click on one goes to its row.
    const auto icons = Find<LCheckedListBox>(L"lists/iconList");
    const auto lastIcon = icons->GetRowControl(3)->GetCheckBox();
    Click(lastIcon);
    EXPECT_TRUE(icons->IsItemSelected(3));
    EXPECT_EQ(icons->GetCheckedCount(), 0);
    EXPECT_EQ(GetPixelOf(lastIcon, {10, 10}), kAccentColor);
    EXPECT_NE(icons->GetItemIcon(1), icons->GetItemIcon(3));
    SaveScreenshot(L"GalleryLists");
}

TEST_F(GalleryTest, ATreeCollapsesAndATableSorts) {
    const auto tree = Find<LTreeView>(L"trees/tree");
    Click(tree->GetTreeRowControl(4)->GetCheckBox());
    EXPECT_EQ(tree->GetTreeRowControl(5)->GetText(), L"Stage");
    EXPECT_EQ(GetPixelOf(tree, {30, 100}), kSelectionColor);

    const auto table = Find<LMultiColumnListBox>(L"tables/table");
    Click(table->GetColumn(1)->GetRowControl(1));
    Click(Find(L"tables/table/buttonColumnHeader1"));
    MovePointer(CenterOf(table->GetColumn(0)->GetRowControl(0)));
    EXPECT_EQ(table->GetCellText(1, 0), L"192.0.2.20");
    EXPECT_EQ(GetPixelOf(table->GetColumn(1)->GetRowControl(0), {2, 2}), kHoverColor);
    EXPECT_EQ(GetPixelOf(table->GetColumn(0)->GetRowControl(2), {2, 2}), kSelectionColor);
    SaveScreenshot(L"GalleryTreeAndTable");
}

TEST_F(GalleryTest, SlidersKnobsAndTabsFollowThePointer) {
    Click(Find(L"tabs/tabControl/buttonHolder/outputTab"));
    EXPECT_TRUE(Find(L"tabs/tabControl/pageHolder/outputPage/allNotesOff")->HasFocus());

    const auto knob = Find(L"sliders/radialKnob");
    MovePointer(CenterOf(knob) + PointI(0, -16));
    PressButton();
    ReleaseButton();
    EXPECT_DOUBLE_EQ(knob->GetValue(), 0.5);
    SaveScreenshot(L"GalleryKnobs");

    const auto combo = Find(L"sliders/comboSlider");
    Click(combo);
    const PointI thumb = CenterOf(Find(L"sliders/comboSlider/dropDownPanel/slider/thumb"));
    MovePointer(thumb);
    PressButton();
    MovePointer(thumb + PointI(30, 0));
    ReleaseButton();
    EXPECT_EQ(combo->GetText(), L"94");
    SaveScreenshot(L"GallerySliders");
}

TEST_F(GalleryTest, AModalDialogClosesByButtonByKeyAndByItsWindow) {
    EXPECT_EQ(RunDialog([&] {
                  SaveScreenshot(L"GalleryDialog");
                  Click(Find(L"buttonOK"));
              }),
              kDialogOk);
    EXPECT_EQ(RunDialog([&] { PressKey(VirtualKey::Return); }), kDialogOk);
    EXPECT_EQ(RunDialog([&] { PressKey(VirtualKey::Escape); }), kDialogCancel);
    EXPECT_EQ(RunDialog([&] { PostMessageW(static_cast<HWND>(GetHandle()), WM_SYSCOMMAND, SC_CLOSE, 0); }),
              kDialogCancel);
    EXPECT_EQ(RunDialog([] { PostQuitMessage(0); }), kModalAborted);
}

TEST_F(GalleryTest, TheApplicationsStatusTextShowsInTheStatusBar) {
    const auto label = Find(L"statusBar/label1");
    GetApp().SetStatusText(L"Searching", true);
    EXPECT_EQ(label->GetText(), L"Searching");
    GetApp().RestoreStatusText(false);
    EXPECT_TRUE(RunUntil([&] { return label->GetText() == L"Ready"; }));
}

} // namespace
} // namespace Orn::Testing
