#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/ControlBase/Control/LayoutEngine.h"

#include <sstream>

namespace Orn::Testing {
namespace {

/// Turns "Name=value Name=value" into attributes.
std::string Quoted(const std::string& pairs) {
    std::string attributes;
    std::istringstream words(pairs);
    for (std::string word; words >> word;)
        attributes += word.insert(word.find('=') + 1, "\"") + "\" ";
    return attributes;
}

class ControlLayout : public ToolkitFixture {
protected:
    /// Shows a control as the last child of a parent of 210 by 210 whose client area starts at (5, 5).
    RCPtr<LControl> Place(const std::string& pairs, std::vector<SkinControl> children = {},
                          const char* looks = "White") {
        Show({.name = "main",
              .attributes = At(0, 0, 210, 210),
              .looks = "Framed",
              .children = {{"sibling", At(20, 30, 40, 10) + Quoted("YIsDocked=True")},
                           {"it", Quoted(pairs), looks, "Framework.Control", {}, std::move(children)}}});
        return Find("it");
    }

    static std::pair<double, double> AlongX(const RCPtr<LControl>& control) {
        return {control->GetRect().x, control->GetRect().width};
    }
};

TEST_F(ControlLayout, PlacesAndLimitsAnAxis) {
    const std::tuple<const char*, double, double> cases[] = {
        {"XPositionRel=0.25 XPositionAbs=3 XSizeAbs=30", 53, 30},
        {"XSizeAbs=-5", 0, 0},
        {"XPositionToControl=Parent XSizeToControl=Parent XSizeRel=1 XSizeAbs=0", -5, 210},
        {"XPlacementAnchor=0.5 XPositionRel=0.5 XSizeToControl=Client XSizeRel=1 XSizeAbs=0", 0, 200},
        {"XPlacementAnchor=0.5 XPositionAbs=0 XSizeAbs=5", -3, 6},
        {"XPlacementAnchor=1 XPositionAbs=100 XSizeToControl=sibling XSizeRel=1 XSizeAbs=2", 62, 38},
        {"XPlacementAnchor=0 XPositionAbs=100 XSizeToControl=sibling XSizeRel=1 XSizeAbs=2", 100, 0},
        {"XPositionToControl=sibling XPositionRel=0.5 XPositionAbs=1", 41, 16},
        {"XPositionToControl=nobody XPositionRel=1 XPositionAbs=7", 7, 16},
        {"XPlacementAnchor=1 XPositionAbs=100 XSizeAbs=30 XMinSizeAbs=40", 60, 40},
        {"XPlacementAnchor=1 XPositionAbs=100 XSizeAbs=30 XMaxSizeAbs=20", 80, 20},
        {"XSizeAbs=30 XMinSizeAbs=50 XMaxSizeAbs=40", 0, 40},
    };
    for (const auto& [pairs, x, width] : cases)
        EXPECT_EQ(AlongX(Place(pairs)), std::pair(x, width)) << pairs;
}

TEST_F(ControlLayout, ChildrenLimitTheSize) {
    const std::vector<SkinControl> children{
        {"a", At(0, 0, 30, 10)}, {"b", At(40, 0, 30, 10)}, {"popup", At(0, 0, 90, 10) + Quoted("ClipToParent=False")}};
    const std::tuple<const char*, const char*, double, double> cases[] = {
        {"XMinSizeToControl=a XMinSizeRel=1 XMinSizeAbs=4", "White", 0, 34},
        {"XMinSizeToControl=a XMinSizeRel=1 XMinSizeAbs=4", "Framed", 0, 39},
        {"XMinSizeToControl=nobody XMinSizeRel=1 XMinSizeAbs=99", "White", 0, 16},
        {"XMinSizeToControl=Children XMinSizeRel=1", "White", 0, 70},
        {"XMinSizeToControl=Children XMinSizeRel=1", "Framed", 0, 80},
        {"XPlacementAnchor=1 XPositionAbs=100 XMinSizeToControl=a XMinSizeAbs=-10", "White", 74, 26},
        {"XPlacementAnchor=1 XPositionAbs=100 XMinSizeToControl=a XMinSizeRel=1", "White", 84, 16},
        {"XPlacementAnchor=1 XPositionAbs=100 XMinSizeToControl=Children XMinSizeRel=1 XMinSizeAbs=-20", "Framed", 64,
         46},
        {"XSizeAbs=150 XMaxSizeToControl=b XMaxSizeRel=0.5", "White", 0, 55},
        {"XSizeAbs=150 XMaxSizeToControl=Children XMaxSizeRel=1", "Framed", 0, 100},
    };
    for (const auto& [pairs, looks, x, width] : cases)
        EXPECT_EQ(AlongX(Place(pairs, children, looks)), std::pair(x, width)) << pairs << " " << looks;
}

TEST_F(ControlLayout, TextExpandsAControlUpToItsMaximumAndThenWrapsInEveryLook) {
    const RCPtr<LControl> label =
        Place("XSizeAbs=10 YSizeAbs=10 XMaxSizeAbs=74 TextOverflowXType=Expand TextOverflowYType=Expand", {}, "Lights");
    label->SetText(L"abc");
    EXPECT_EQ(label->GetSize(), SizeD(3 * 8 + 4, 16 + 4));

    // Nine characters would fit the control, but do not fit its text area.
    label->SetText(L"abcd efgh");
    EXPECT_EQ(label->GetSize(), SizeD(74, 2 * 16 + 4));
    label->SetActiveLook(1);
    EXPECT_EQ(GetVisibleTexts().back(), L"efgh");

    EXPECT_EQ(label->ApplyText(L"a"), kOk);
    EXPECT_EQ(label->ApplyText(L"a"), kNothingToDo);
    EXPECT_EQ(label->GetSize(), SizeD(12, 20));
}

TEST_F(ControlLayout, APassAnswersForItsLastAxisAndMeasuresTextAtTheWholeWidth) {
    const RCPtr<LControl> label = Place("XMinSizeAbs=30 TextOverflowXType=Wrap TextOverflowYType=Expand");
    label->SetText(L"ab cd");
    // The text area is 39.6 wide: 39 whole pixels, in which the two words need two lines.
    PointD position;
    SizeD size(43.6, 20);
    EXPECT_EQ(label->ApplyMinimumSize(position, size), kSizeLimited);
    EXPECT_EQ(size, SizeD(43.6, 20 + 16));

    size = {20, 40};
    EXPECT_EQ(label->ApplyMinimumSize(position, size), kOk);
    EXPECT_EQ(size, SizeD(30, 40));
}

TEST_F(ControlLayout, TheMinimumLayoutSizeLeavesThePlacementAsItWas) {
    const RCPtr<LControl> label = Place("XSizeAbs=100 TextOverflowXType=Expand YMinSizeAbs=7 YMaxSizeAbs=60");
    label->SetText(L"abc");
    EXPECT_EQ(label->GetMinimumLayoutSize(), SizeD(28, 7));
    EXPECT_EQ(label->GetMaximumSize(), SizeD(0, 60));
    EXPECT_EQ(label->GetSize(), SizeD(100, 40));

    EXPECT_EQ(label->SetSizeLimits(Axis::Y, {}, {.absolute = 25}), kOk);
    EXPECT_EQ(label->GetSize(), SizeD(100, 25));
    EXPECT_EQ(label->SetSizeLimits(Axis{2}, {}, {}), kInvalidArgument);
    EXPECT_EQ(label->SetPlacement(Axis{2}, {}, {}), kInvalidArgument);
}

TEST_F(ControlLayout, ADockedControlStaysInPlaceWhileItsParentScrolls) {
    const RCPtr<LControl> follower = Place("YPositionToControl=sibling YPositionRel=1 YIsDocked=True");
    GetRoot()->SetScrollOffset({7, 40});
    EXPECT_EQ(Find("sibling")->GetPosition(), PointD(20, 70));
    EXPECT_EQ(follower->GetPosition(), PointD(0, 80));
}

TEST_F(ControlLayout, AControlWithoutAParentIsPlacedAgainstTheScreenOrThePointer) {
    LoadSkin(MakeSkin({{"centred", Quoted("XPositionToControl=Screen XPositionRel=0.5 XPlacementAnchor=0.5")},
                       {"menu", R"(XPositionToControl="Mouse Position" YPositionToControl="Mouse Position")"}}));
    mHost.SetPointerPosition({321, 123});
    EXPECT_EQ(GetFactory().CreateControlByName(L"centred", nullptr)->GetPosition(), PointD(792, 0));
    EXPECT_EQ(GetFactory().CreateControlByName(L"menu", nullptr)->GetPosition(), PointD(321, 123));

    EXPECT_EQ(Open("centred")->GetRect(), RectD(0, 0, 16, 40));

    RectD rect(1, 2, 3, 4);
    EXPECT_EQ(ComputeLayoutRect(nullptr, nullptr, {}, rect), kInvalidArgument);
    EXPECT_EQ(rect, RectD(1, 2, 3, 4));
}

TEST_F(ControlLayout, TheWindowAndItsTreeFollowEachOther) {
    const SkinControl corner{"corner", Quoted("XPlacementAnchor=1 XPositionRel=1")};
    const RCPtr<LControl> root =
        Show({.name = "main",
              .attributes = At(0, 0, 200, 100) + Quoted("XMinSizeAbs=120"),
              .children = {{"panel", Filling(), "Framed", "Framework.Control", {}, {corner}}}});
    GetWindow().Resize({300, 50});
    EXPECT_EQ(Find("panel/corner")->GetWindowPosition(), PointD(300 - 5 - 16, 5));
    GetWindow().Resize({10, 50});
    EXPECT_EQ(Find("panel")->GetSize(), SizeD(120, 50));

    root->SetSizeLimits(Axis::Y, {.absolute = 80}, {});
    EXPECT_EQ(GetRootWindow()->GetScreenRect(), RectI(TestToolkitHost::kWindowOrigin, {120, 80}));
}

TEST_F(ControlLayout, AChangeReachesTheLaterSiblingsThenTheControlAndThenItsParent) {
    static Lines calls;
    struct LObserver : LControl {
        using LControl::LControl;
        void EndClientAreaChange() override {
            LControl::EndClientAreaChange();
            calls.push_back(std::string("end ") + GetName().ToNarrow().GetText());
        }
        void InvalidateChild(const RCPtr<LControl>& child) override {
            calls.push_back(std::string("child ") + child->GetName().ToNarrow().GetText());
        }
    };
    RegisterClass<LObserver>(L"Observer");
    Show({"main",
          At(0, 0, 200, 100),
          "White",
          "Observer",
          {},
          {{"a", "", "White", "Observer"}, {"still"}, {"b", Quoted("XPositionToControl=a"), "White", "Observer"}}});

    calls.clear();
    Find("a")->SetPlacement(Axis::X, {.absolute = 9}, {.absolute = 16});
    EXPECT_EQ(calls, (Lines{"end b", "child b", "end a", "child a"}));
}

TEST_F(ControlLayout, ALongChainOfSiblingsFollowsItsFirstLink) {
    constexpr int kLinks = 3000;
    std::vector<SkinControl> chain;
    for (int index = 0; index < kLinks; ++index)
        chain.push_back(
            {std::to_string(index),
             Quoted("YSizeAbs=1 YPositionRel=1") + "YPositionToControl=\"" + std::to_string(index - 1) + "\"", ""});
    const RCPtr<LControl> root = Show({.name = "main", .children = chain});

    Find("0")->SetPlacement(Axis::Y, {}, {.absolute = 11});
    EXPECT_EQ(root->GetChildren().GetAt(kLinks - 1)->GetPosition().y, kLinks + 9);
}

TEST_F(ControlLayout, AControlThatShrinksToNothingGivesTheFocusAway) {
    const RCPtr<LControl> control = Place("");
    control->TakeFocus();
    control->SetPlacement(Axis::X, {}, {});
    EXPECT_EQ(GetFocusName(), "sibling");
}

} // namespace
} // namespace Orn::Testing
