#include "ornframework/Controls/TabControl.h"

#include "Tests/Support/Toolkit/ToolkitFixture.h"

namespace Orn::Testing {
namespace {

/// The tabs "a", "b" and "c" have a red, a green and a blue page; "b" comes first in the order of the tab stops.
class TabControl : public ToolkitFixture {
protected:
    static SkinControl Skin() {
        const auto button = [](const std::string& name, int x, const std::string& tabStop) {
            return SkinControl{name, At(x, 0, 50, 20) + "TabStop='" + tabStop + "'", "States", "Framework.Button"};
        };
        const auto page = [](const std::string& color) {
            return SkinControl{color, Filling(), color, "Framework.Panel", {}, {{"in" + color, At(0, 0, 10, 10)}}};
        };
        const SkinControl buttons{.name = "buttonHolder",
                                  .attributes = At(0, 0, 200, 20),
                                  .children = {button("a", 0, "2"), button("b", 50, "1"), button("c", 100, "3")}};
        const SkinControl pages{.name = "pageHolder",
                                .attributes = At(0, 20, 200, 80),
                                .children = {page("Red"), page("Green"), page("Blue")}};
        return {"tabs", At(0, 0, 200, 100), "White", "Framework.TabControl", {}, {buttons, pages}};
    }

    void ShowTabs(const SkinControl& skin = Skin()) {
        mTabs = RCPtr<LTabControl>(Show(skin));
        for (const NotificationId id : {kNidTabButtonClicked, kNidTabBecomingUnselected, kNidTabSelected}) {
            mLog.Watch(mTabs, {id});
            mLog.On(mTabs, id, [&](const RCPtr<LNotification>& notification) {
                const auto control = notification->GetParameterAs<LControl>();
                mParameters.emplace_back(control ? control->GetName().ToNarrow().GetText() : "none");
            });
        }
    }

    uint32_t GetPageColor() { return GetColorAt({100, 60}); }

    RCPtr<LTabControl> mTabs;
    Lines mParameters;
};

TEST_F(TabControl, SelectingByIndexCountsTabStopsAndAllElseTheList) {
    ShowTabs();
    EXPECT_EQ(GetPageColor(), kGreen);
    EXPECT_EQ(mTabs->GetSelectedIndex(), 1);

    EXPECT_EQ(mTabs->SelectTabAt(1), kOk);
    EXPECT_EQ(mTabs->GetSelectedTabName(), L"a");
    EXPECT_EQ(mTabs->GetTabButtonAt(1), mTabs->GetTabButton(L"b"));
    EXPECT_EQ(mTabs->GetPage(L"c"), Find("pageHolder/Blue"));
    for (const int index : {-1, 3}) {
        EXPECT_EQ(mTabs->SelectTabAt(index), kFailure);
        EXPECT_FALSE(mTabs->GetPageAt(index));
        EXPECT_FALSE(mTabs->GetTabButtonAt(index));
    }
    EXPECT_EQ(GetPageColor(), kRed);
}

TEST_F(TabControl, AClickShowsThePageAndGivesItTheFocus) {
    ShowTabs();
    Click(Find("buttonHolder/a"));
    EXPECT_EQ(mLog.Take(),
              (Lines{"tabs NID_TAB_BUTTON_CLICKED", "tabs NID_TAB_BECOMING_UNSELECTED", "tabs NID_TAB_SELECTED"}));
    EXPECT_EQ(mParameters, (Lines{"a", "Green", "Red"}));
    EXPECT_EQ(GetPageColor(), kRed);
    EXPECT_EQ(GetFocusName(), "inRed");

    Find("buttonHolder/a")->TakeFocus();
    PressKey(VirtualKey::Return);
    Wait(200);
    EXPECT_EQ(mLog.Take(), (Lines{"tabs NID_TAB_BUTTON_CLICKED", "tabs NID_TAB_SELECTED"}));
    EXPECT_EQ(GetFocusName(), "inRed");
}

TEST_F(TabControl, AnUnknownNameHidesEveryPage) {
    ShowTabs();
    EXPECT_EQ(mTabs->SelectTab(L"d"), kOk);
    EXPECT_EQ(mParameters, (Lines{"Green", "none"}));
    EXPECT_EQ(mTabs->GetSelectedTabName(), L"d");
    EXPECT_EQ(mTabs->GetSelectedIndex(), -1);
    EXPECT_EQ(GetPageColor(), kWhite);
}

TEST_F(TabControl, TheSelectionOutlastsAChangeOfSkin) {
    ShowTabs();
    Click(Find("buttonHolder/a"));
    GetFactory().ReapplySkin(GetRoot());
    EXPECT_EQ(GetPageColor(), kRed);
    Click(Find("buttonHolder/b"));
    EXPECT_EQ(GetPageColor(), kGreen);
}

TEST_F(TabControl, AnIncompleteSkinDoesNoHarm) {
    SkinControl skin = Skin();
    skin.children.back().children.pop_back();
    ShowTabs(skin);
    Click(Find("buttonHolder/c"));
    EXPECT_EQ(mParameters, (Lines{"c", "Green", "none"}));

    skin.children.pop_back();
    ShowTabs(skin);
    EXPECT_EQ(mTabs->SelectTab(L"a"), kFailure);
}

} // namespace
} // namespace Orn::Testing
