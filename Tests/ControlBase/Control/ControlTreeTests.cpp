#include "Tests/Support/Core/ThrownText.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/ObjectBase/TypeName.h"

namespace Orn::Testing {
namespace {

const std::string kFloating = R"(ClipToParent="False" )";

class ControlTree : public ToolkitFixture {
protected:
    static std::string NamesOf(const LControl& parent, ChildOrder order) {
        std::string names;
        for (const RCPtr<LControl>& child : parent.GetChildren().Snapshot(order))
            names += child->GetName().ToNarrow().GetText();
        return names;
    }

    std::string NameAt(int32_t x, int32_t y) {
        const ControlHit hit = GetRoot()->FindControlAt({x, y});
        return hit.control ? hit.control->GetName().ToNarrow().GetText() : "";
    }

    /// main > outer > inner > leaf, and main > other.
    RCPtr<LControl> ShowNested() {
        const SkinControl inner{
            .name = "inner", .attributes = At(10, 10, 60, 60), .children = {{"leaf", At(5, 5, 20, 20), "Red"}}};
        const SkinControl outer{"outer", At(20, 20, 100, 100), "Framed", "Framework.Control", {}, {inner}};
        return Show({.name = "main",
                     .attributes = At(0, 0, 300, 200),
                     .children = {outer, {"other", At(150, 20, 100, 100), "Blue"}}});
    }
};

TEST_F(ControlTree, OrdersChildrenForPaintingAndTabbing) {
    const RCPtr<LControl> root = Show({.name = "main",
                                       .children = {{"A", R"(Z_Order="5" TabStop="3")"},
                                                    {"B", R"(TabStop="-1")"},
                                                    {"C", R"(TabStop="3")"},
                                                    {"D", R"(Z_Order="-9" XIsDocked="True" YIsDocked="True")"},
                                                    {"E", R"(Z_Order="-1" YIsDocked="True" TabStop="9")"}}});
    EXPECT_EQ(NamesOf(*root, ChildOrder::List), "ABCDE");
    EXPECT_EQ(NamesOf(*root, ChildOrder::Paint), "BCAED");
    EXPECT_EQ(NamesOf(*root, ChildOrder::Tab), "BDACE");

    Find("B")->SetClipToParent(false);
    EXPECT_EQ(NamesOf(*root, ChildOrder::Paint), "CAEDB");
    Find("E")->SetPlacement(Axis::Y, {}, {.absolute = 40});
    EXPECT_EQ(NamesOf(*root, ChildOrder::Paint), "ECADB");

    const std::string error = R"(Runtime Error : Orn::LControl::ChildControlList::GetAt : ControlBase\Control : Line )";
    EXPECT_EQ(ThrownText<std::runtime_error>([&] { root->GetChildren().GetAt(5); }), error + "3330");
    EXPECT_EQ(ThrownText<std::runtime_error>([&] { root->GetChildren().GetAt(0, ChildOrder{3}); }), error + "3350");
}

TEST_F(ControlTree, AncestorsCountWhatFloatsBelowThem) {
    const RCPtr<LControl> root = ShowNested();
    const RCPtr<LControl> inner = Find("outer/inner");
    const auto counts = [&] {
        return std::vector{root->GetUnclippedDescendantCount(), Find("outer")->GetUnclippedDescendantCount(),
                           Find("other")->GetUnclippedDescendantCount(), inner->GetUnclippedDescendantCount()};
    };

    Find("outer/inner/leaf")->SetClipToParent(false);
    EXPECT_EQ(counts(), (std::vector{1, 1, 0, 1}));
    inner->SetClipToParent(false);
    inner->SetParent(Find("other"));
    EXPECT_EQ(counts(), (std::vector{2, 0, 2, 1}));
    inner->Destroy();
    EXPECT_EQ(counts(), (std::vector{0, 0, 0, 1}));
}

TEST_F(ControlTree, ARefusedParentLeavesTheOldLink) {
    const RCPtr<LControl> root = ShowNested();
    const RCPtr<LControl> inner = Find("outer/inner");
    MakeRC<LControl>(Find("other"), L"inner");

    EXPECT_EQ(inner->SetParent(Find("other")), kFailure);
    EXPECT_EQ(inner->SetParent(Find("outer/inner/leaf")), kFailure);
    EXPECT_EQ(inner->SetParent(Find("outer")), kNothingToDo);
    EXPECT_EQ(inner->SetRootWindow(GetRootWindow()), kFailure);
    EXPECT_EQ(inner->GetParent(), Find("outer"));
    EXPECT_FALSE(MakeRC<LControl>(root, L"other")->GetParent());
}

TEST_F(ControlTree, ARenamedChildKeepsTheSiblingsThatArePlacedAgainstIt) {
    const RCPtr<LControl> root = Show(
        {.name = "main", .children = {{"a", At(0, 0, 30, 10)}, {"b", R"(XPositionToControl="a" XPositionRel="1")"}}});
    ChildControlList& children = root->GetChildren();
    const RCPtr<LControl> a = Find("a");
    EXPECT_EQ(children.RenameChild(a, L"a"), kNothingToDo);
    EXPECT_EQ(children.RenameChild(a, L"b"), kFailure);
    EXPECT_EQ(children.RenameChild(root, L"c"), kInvalidArgument);
    EXPECT_EQ(children.RenameChild(a, L"c"), kOk);

    Find("c")->SetPlacement(Axis::X, {.absolute = 5}, {.absolute = 50});
    EXPECT_EQ(Find("b")->GetPosition().x, 55);
}

TEST_F(ControlTree, PositionsAddUpClientOriginsAndScrollOffsets) {
    const RCPtr<LControl> root = ShowNested();
    Find("outer")->SetScrollOffset({3, 7});
    const RCPtr<LControl> leaf = Find("outer/inner/leaf");

    EXPECT_EQ(Find("outer/inner")->GetPositionInParent(), PointD(12, 8));
    EXPECT_EQ(leaf->GetWindowPosition(), PointD(37, 33));
    EXPECT_EQ(leaf->GetScreenPosition(), PointD(37, 33) + PointD(TestToolkitHost::kWindowOrigin));
    EXPECT_EQ(leaf->GetOffsetTo(*Find("other")), PointI(37 - 150, 33 - 20));
    EXPECT_EQ(Find("outer")->GetVisibleContentRect(), RectD(3, 7, 90, 90));
    EXPECT_EQ(root->GetChildrenBounds(), (EdgeRect{20, 20, 250, 120}));
    EXPECT_EQ(root->FindControlAt({38, 35}).point, PointI(1, 2));
}

TEST_F(ControlTree, ABranchThatLeavesGivesUpCaptureAndFocus) {
    ShowNested();
    const RCPtr<LControl> leaf = Find("outer/inner/leaf");
    Press(leaf);
    ASSERT_TRUE(leaf->IsCaptured() && leaf->HasFocus());

    Find("outer/inner")->SetParent(nullptr);
    EXPECT_FALSE(leaf->IsCaptured() || leaf->HasFocus());
    EXPECT_FALSE(GetRootWindow()->GetCaptureControl());
    EXPECT_EQ(GetFocusName(), "outer");
}

TEST_F(ControlTree, ClosingTheWindowFreesTheTreeButNotAControlThatIsHeld) {
    ShowNested();
    const RCPtr<LControl> inner = Find("outer/inner");
    mLog.Watch(Find("outer"), {kNidLeftClick});
    Find("other")->GetMenuItemUpdater();
    Find("other")->BeginIdleProcessing();

    GetWindow().Close();
    EXPECT_FALSE(inner->GetParent());
    EXPECT_TRUE(inner->GetChildByName(L"leaf"));
    EXPECT_EQ(inner->UpdateLayout(), kFailure);
    EXPECT_EQ(std::ranges::count(mLeakCheck.GetLiveObjects(), TypeName<LControl>()), 2);
}

TEST_F(ControlTree, ATreeThatReturnsToAWindowTakesTheFocusAgain) {
    const RCPtr<LControl> root = ShowNested();
    GetRootWindow()->SetRootControl(nullptr);
    GetRootWindow()->SetRootControl(root);
    EXPECT_EQ(GetFocusName(), "leaf");
    EXPECT_EQ(GetRootWindow()->GetFocusedControl(), root->GetFocusedControl());
}

TEST_F(ControlTree, HitTestsSkipWhatIsTransparentExcludedOrUnderNoLook) {
    Show({.name = "main",
          .attributes = At(0, 0, 200, 100),
          .children = {{"low", At(10, 10, 50, 50), "Red"},
                       {"clear", At(10, 10, 50, 50), "Clear"},
                       {"high", At(40, 10, 50, 50) + R"(Z_Order="1")", "Blue"},
                       {.name = "bare", .attributes = At(100, 0, 50, 50), .looks = "", .children = {{"lost"}}}}});
    EXPECT_EQ(NameAt(10, 10), "low");
    EXPECT_EQ(NameAt(40, 10), "high");
    EXPECT_EQ(NameAt(89, 59), "high");
    EXPECT_EQ(NameAt(90, 59), "main");
    EXPECT_EQ(NameAt(105, 5), "main");
    EXPECT_EQ(NameAt(200, 5), "");

    Find("high")->SetHitTestExcluded(true);
    EXPECT_EQ(NameAt(40, 10), "low");
}

TEST_F(ControlTree, AHitFindsTheControlThatIsSeen) {
    const SkinControl popup{"popup", At(30, 30, 100, 40) + kFloating,          "State1", "Framework.Control",
                            {},      {{"entry", At(80, 10, 40, 10), "State2"}}};
    const SkinControl view{
        "view",
        At(10, 10, 60, 60),
        "Framed",
        "Framework.Control",
        {},
        {{"wide",
          At(-20, 0, 200, 20),
          "State3",
          "Framework.Control",
          {},
          // Partly under the frame, which hides it, in a child that has something floating.
          {{"under", At(0, 5, 30, 10), "State7"}, {"float", At(100, 5, 4, 4) + kFloating, "State8"}}},
         {"bar", At(45, -5, 20, 40) + R"(XIsDocked="True" YIsDocked="True")", "State4"},
         popup,
         {"top", At(60, 50, 30, 40) + kFloating + R"(Z_Order="2")", "State5"}}};
    Show(
        {.name = "main", .attributes = At(0, 0, 160, 110), .children = {view, {"late", At(80, 0, 40, 100), "State6"}}});
    Find("view")->SetScrollOffset({4, 2});
    PaintAll();

    const std::map<std::string, uint32_t> colors{
        {"popup", StateColor(1)}, {"entry", StateColor(2)}, {"wide", StateColor(3)},  {"bar", StateColor(4)},
        {"top", StateColor(5)},   {"late", StateColor(6)},  {"under", StateColor(7)}, {"float", StateColor(8)}};
    for (int32_t y = 0; y < 110; ++y) {
        for (int32_t x = 0; x < 160; ++x) {
            const uint32_t seen = GetRecorder().GetFillColorAt({x, y}).value();
            const auto hit = colors.find(NameAt(x, y));
            ASSERT_TRUE(hit == colors.end() ? seen == kWhite || seen == kBlack : seen == hit->second) << x << ", " << y;
        }
    }
}

TEST_F(ControlTree, AControlMayKeepTheHitsOfItsChildren) {
    struct LRow : LControl {
        LRow(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) { SetKeepsChildHits(true); }
        using LControl::GetKeptChildHit;
    };
    RegisterClass<LRow>(L"Row");
    Show({"main", At(0, 0, 50, 50), "White", "Row", {}, {{"cell", At(10, 10, 20, 20)}}});
    const RCPtr<LRow> row(GetRoot());

    EXPECT_EQ(NameAt(12, 13), "main");
    EXPECT_EQ(row->GetKeptChildHit().control, Find("cell"));
    EXPECT_EQ(row->GetKeptChildHit().point, PointI(2, 3));
    EXPECT_EQ(NameAt(40, 40), "main");
    EXPECT_FALSE(row->GetKeptChildHit().control);
}

} // namespace
} // namespace Orn::Testing
