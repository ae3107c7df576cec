#include "Tests/Support/Core/ThrownText.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"

namespace Orn::Testing {
namespace {

class ControlBuilding : public ToolkitFixture {
protected:
    /// Loads another skin set with this control and rebuilds the window from it.
    void SwitchSkin(const SkinControl& control) {
        LoadSkin(MakeSkin({control}));
        ASSERT_EQ(GetFactory().ReapplySkin(GetRoot()), kOk);
    }
};

TEST_F(ControlBuilding, ChildrenAreCompleteBeforeTheirParentIsInitialised) {
    static Lines steps;
    struct LTraced : LControl {
        using LControl::LControl;
        Result Initialize() override { return Trace(" initialised", LControl::Initialize()); }
        Result OnCreated() override { return Trace(IsCreationComplete() ? " rebuilt" : " created", kOk); }
        void ProcessRootWindowAquired() override {
            Trace(" has a window", kOk);
            LControl::ProcessRootWindowAquired();
        }
        Result Trace(const char* step, Result result) {
            steps.push_back(GetName().ToNarrow().GetText() + std::string(step));
            return result;
        }
    };
    steps.clear();
    RegisterClass<LTraced>(L"Traced");
    RegisterClass<LControl>(L"Traced");
    const SkinControl skin{"main", "", "", "Traced", {}, {{"a", "", "", "Traced"}, {"b", "", "", "Traced"}}};

    Show(skin);
    EXPECT_EQ(std::exchange(steps, {}),
              (Lines{"a initialised", "a created", "b initialised", "b created", "main initialised", "main created",
                     "main has a window", "b has a window", "a has a window"}));
    SwitchSkin(skin);
    EXPECT_EQ(steps, (Lines{"a rebuilt", "b rebuilt", "main rebuilt"}));
}

TEST_F(ControlBuilding, AControlThatCannotBeMadeLeavesNothingBehind) {
    struct LBroken : LControl {
        LBroken(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {
            PerformEdit(EditKind::Cut);
        }
    };
    RegisterClass<LBroken>(L"Broken");
    const RCPtr<LControl> root = Show(
        {"main"}, {{.name = "holder", .children = {{"unknown", "", "", "Unknown"}}}, {"broken", "", "", "Broken"}});
    const auto create = [&](const String& name) {
        GetFactory().CreateControl(GetFactory().FindControlDescriptor(name), root);
    };

    EXPECT_EQ(
        ThrownText<std::runtime_error>([&] { create(L"holder"); }),
        R"(Runtime Error : Orn::LControlFactory::GetControlCreateFunction : ControlBase\ControlFactory : Line 51)");
    EXPECT_EQ(ThrownText<std::logic_error>([&] { create(L"broken"); }),
              "Logic Error : LControl::PerformEdit must be overridden : Orn::LControl::PerformEdit : "
              R"(ControlBase\Control : Line 591)");
    EXPECT_TRUE(root->GetChildren().IsEmpty());
    EXPECT_FALSE(GetFactory().CreateControlByName(L"missing", nullptr));
    EXPECT_EQ(GetFactory().ReapplySkin(nullptr), kFailure);
    EXPECT_EQ(GetFactory().ReapplySkin(MakeRC<LControl>(nullptr, L"missing")), kFailure);
}

TEST_F(ControlBuilding, ReadsItsCreateParameters) {
    const std::string negativeTabStop = R"(TabStop="-1")";
    const RCPtr<LControl> root =
        Show({.name = "main",
              .children = {
                  {.name = "deferred", .createParams = {{"DEFER_CREATE", " True \r\n"}}},
                  {.name = "one", .createParams = {{"DEFER_CREATE", "1"}, {"INITIAL_VALUE", " 0.25dB"}}},
                  {.name = "skipped", .attributes = negativeTabStop, .createParams = {{"USE_PARENT_TOOLTIP", "TRUE"}}},
                  {.name = "focusable", .attributes = negativeTabStop, .createParams = {{"NOT_FOCUSABLE", "False"}}}}});

    EXPECT_FALSE(root->GetChildByName(L"deferred"));
    EXPECT_EQ(Find("one")->GetValue(), 0.25);
    EXPECT_FALSE(Find("one")->IsNotFocusable() || Find("one")->UsesParentToolTip());
    EXPECT_TRUE(Find("skipped")->IsNotFocusable() && Find("skipped")->UsesParentToolTip());
    EXPECT_FALSE(Find("focusable")->IsNotFocusable());
}

TEST_F(ControlBuilding, TakesItsTextsFromItsStringTable) {
    LoadStrings("Test|main", {{"LABEL", "Title"}});
    LoadStrings("Framework.Control|child", {{"LABEL", "Caption"}, {"TOOLTIP", "Tip"}});
    const RCPtr<LControl> root =
        Show({.name = "main", .attributes = At(0, 0, 99, 99), .children = {{"child", At(0, 30, 59, 20)}, {"plain"}}});

    EXPECT_EQ(GetWindow().GetTitle(), L"Title");
    EXPECT_EQ(Find("child")->GetToolTipText(), L"Tip");
    EXPECT_EQ(Find("child")->GetText(), L"Caption");
    EXPECT_EQ(Find("plain")->GetString(L"LABEL"), L"");
    EXPECT_TRUE(Find("child")->DoesTextOverflow());
    EXPECT_FALSE(root->DoesTextOverflow());

    root->SetText(L"Other");
    EXPECT_EQ(GetWindow().GetTitle(), L"Other");
}

// The count of a look list is a number in the skin: neither the list nor the many controls that take it make a slot
// that the list does not set, yet each slot reads as before.
TEST_F(ControlBuilding, ALookListOfManySlotsMakesOnlyTheLooksItSets) {
    constexpr int kSlots = 0xFFFF;
    const std::string definitions = "<LookLists><LookList Name='Wide' NumLooks='" + std::to_string(kSlots) +
                                    "'><Look Name='Red' Index='0'/><Look Name='Blue' Index='" +
                                    std::to_string(kSlots - 1) + "'/></LookList></LookLists>";
    std::vector<SkinControl> children;
    for (int child = 0; child < 20; ++child)
        children.push_back({"c" + std::to_string(child), At(10 * child, 0, 10, 10), "Wide"});
    LoadSkin(MakeSkin({{.name = "main", .attributes = At(0, 0, 200, 100), .children = children}}, definitions));
    Open(L"main");
    const RCPtr<LLookList>& list = GetFactory().FindControlDescriptor(L"main")->children[0]->skin->lookList;
    EXPECT_EQ(list->GetCount(), static_cast<uint32_t>(kSlots));
    EXPECT_EQ(list->GetEntries().size(), 2u);

    for (const SkinControl& child : children) {
        const RCPtr<LControl> control = Find(String(child.name.c_str()));
        EXPECT_EQ(control->GetLookCount(), kSlots);
        EXPECT_EQ(control->GetExistingLooks().size(), 2u);
        EXPECT_EQ(control->GetLook(1), nullptr);
        EXPECT_EQ(control->GetActiveLookIndex(), 0);
        EXPECT_EQ(GetColorAt(control), kRed);

        EXPECT_EQ(control->SetActiveLook(kSlots - 1), kOk);
        EXPECT_EQ(std::tuple(control->GetLookWeight(0), control->GetLookWeight(kSlots - 1)), std::tuple(0.f, 1.f));
        EXPECT_EQ(control->GetActiveLookIndex(), kSlots - 1);
        EXPECT_EQ(GetColorAt(control), kBlue);
        EXPECT_EQ(control->SetLookWeight(kSlots, 1, LControl::OtherLooks::Keep), kInvalidArgument);
        // An empty slot takes a weight, but draws nothing.
        EXPECT_EQ(control->SetLookWeight(7, 1, LControl::OtherLooks::Hide), kOk);
        EXPECT_EQ(control->GetActiveLookIndex(), -1);
        EXPECT_EQ(GetColorAt(control), kWhite) << "the parent's look";
    }
}

// Each control makes a look for every entry of its list, so the many controls of one list would make looks without
// end; they share the room of the skin instead, and give it back when they go.
TEST_F(ControlBuilding, TheLooksOfAllControlsStayWithinTheRoomOfTheSkin) {
    constexpr size_t kLooks = 2'000;
    std::string definitions = "<LookLists><LookList Name='Many' NumLooks='" + std::to_string(kLooks) + "'>";
    for (size_t look = 0; look < kLooks; ++look)
        definitions += "<Look Name='Red' Index='" + std::to_string(look) + "'/>";
    definitions += "</LookList></LookLists>";
    std::vector<SkinControl> children;
    for (int child = 0; child < 40; ++child)
        children.push_back({"c" + std::to_string(child), At(5 * child, 0, 5, 10), "Many"});
    LoadSkin(MakeSkin({{.name = "main", .attributes = At(0, 0, 200, 100), .children = children}}, definitions));

    const InputBudget& budget = *GetFactory().GetLookBudget();
    const uint64_t before = budget.GetUsed();
    for (int round = 0; round < 2; ++round) {
        Open(L"main");
        size_t made = 0;
        for (const SkinControl& child : children) {
            EXPECT_EQ(Find(String(child.name.c_str()))->GetLookCount(), static_cast<int>(kLooks));
            made += Find(String(child.name.c_str()))->GetExistingLooks().size();
        }
        EXPECT_EQ(Find("c0")->GetExistingLooks().size(), kLooks) << round;
        EXPECT_EQ(GetColorAt(Find("c0")), kRed);
        EXPECT_LT(made, kLooks * children.size());
        EXPECT_LE(budget.GetUsed(), budget.GetAllowance());
        GetWindow().Close();
        EXPECT_EQ(budget.GetUsed(), before) << "what the controls held is given back";
    }
}

// Controls of one name in parents of one class take one table; each holds it, and its shortcuts, only once.
TEST_F(ControlBuilding, ControlsOfOneTableShareItsEntriesAndShortcutsUntilOneChangesItsOwn) {
    LoadStrings("Framework.Control|item", {{"LABEL", "Item"}, {"LHK.NID_SAVE", "Ctrl+VKEY_INSERT"}});
    std::vector<SkinControl> panels;
    for (int panel = 0; panel < 3; ++panel)
        panels.push_back({"panel" + std::to_string(panel),
                          At(0, 20 * panel, 90, 20),
                          "White",
                          "Framework.Control",
                          {},
                          {{"item", At(0, 0, 50, 20)}}});
    Show({.name = "main", .attributes = At(0, 0, 99, 99), .children = panels});

    const RCPtr<LControl> first = Find("panel0/item");
    const NotificationId save = GetNotificationID(L"NID_SAVE");
    for (const char* path : {"panel1/item", "panel2/item"}) {
        const RCPtr<LControl> other = Find(path);
        EXPECT_NE(other->GetStringTable(), first->GetStringTable()) << path;
        EXPECT_TRUE(other->GetStringTable()->SharesEntriesWith(*first->GetStringTable())) << path;
        EXPECT_EQ(GetFactory().GetShortcuts(*other->GetStringTable(), L"LHK"),
                  GetFactory().GetShortcuts(*first->GetStringTable(), L"LHK"));
        EXPECT_EQ(other->GetText(), L"Item");
        EXPECT_TRUE(other->HasLocalShortcut(save)) << path;
    }

    first->GetStringTable()->SetString(L"LHK.NID_SAVE", L"VKEY_F4");
    const RCPtr<LControl> second = Find("panel1/item");
    EXPECT_FALSE(first->GetStringTable()->SharesEntriesWith(*second->GetStringTable()));
    EXPECT_EQ(second->GetStringTable()->GetString(L"LHK.NID_SAVE"), L"Ctrl+VKEY_INSERT");
    EXPECT_NE(GetFactory().GetShortcuts(*first->GetStringTable(), L"LHK"),
              GetFactory().GetShortcuts(*second->GetStringTable(), L"LHK"));
    EXPECT_EQ(GetFactory().GetShortcuts(*first->GetStringTable(), L"LHK")->FindShortcutName(KeyCode::Parse(L"VKEY_F4")),
              save);
}

TEST_F(ControlBuilding, AnInheritedFontFollowsTheParentsInWhatTheSkinLeavesOpen) {
    const std::string inherits = R"(FontInheritsFromParent="True" )";
    const SkinControl big{.name = "big",
                          .attributes = inherits + R"(FontSize="1.5" FontSizeIsRelative="True" FontStyle="2")",
                          .children = {{"same", inherits}}};
    const RCPtr<LControl> root = Show({.name = "main",
                                       .attributes = R"(FontName="Tahoma" FontSize="10")",
                                       .children = {big, {"own", R"(FontStyle="1")"}, {"set", inherits}}});
    EXPECT_EQ(Find("big/same")->GetFont(), LFont::GetFont(L"Tahoma", 15, FontStyle::Italic));

    const RCPtr<LFont> chosen = LFont::GetFont(L"Courier", 9);
    EXPECT_EQ(Find("set")->SetFont(chosen), kOk);
    EXPECT_EQ(Find("set")->SetFont(chosen), kNothingToDo);
    EXPECT_EQ(root->SetFont(nullptr), kInvalidArgument);
    EXPECT_EQ(root->SetFont(LFont::GetFont(L"Verdana", 20, FontStyle::Bold)), kOk);
    EXPECT_EQ(Find("big/same")->GetFont(), LFont::GetFont(L"Verdana", 30, FontStyle::Italic));
    EXPECT_EQ(Find("own")->GetFont(), LFont::GetFont(L"Arial", 8, FontStyle::Bold));
    EXPECT_EQ(Find("set")->GetFont(), chosen);
}

TEST_F(ControlBuilding, ARebuildKeepsControlsAndTheirStateAndReportsNoChange) {
    const auto skin = [](int x, const char* looks) {
        const SkinControl panel{
            "panel",  Filling(),
            "Framed", "Framework.Control",
            {},       {{"first"}, {"edit", At(x, 0, 50, 20), looks}, {"popup", R"(ClipToParent="False")"}}};
        return SkinControl{.name = "main", .attributes = At(x, x, 200 + x, 100), .children = {panel}};
    };
    const RCPtr<LControl> root = Show(skin(20, "Lights"));
    const RCPtr<LControl> edit = Find("panel/edit");
    edit->TakeFocus();
    edit->SetValue(0.5);
    edit->SetText(L"typed");
    edit->SetActiveLook(2);
    Find("panel/first")->SetEnabled(false);
    GetWindow().Resize({150, 70});
    for (const RCPtr<LControl>& control : {root, edit, Find("panel"), Find("panel/first")})
        mLog.Watch(control, {kNidConditionChange, kNidValueChange});

    SwitchSkin(skin(60, "States"));
    EXPECT_EQ(mLog.Take(), Lines{});
    EXPECT_EQ(Find("panel/edit"), edit);
    EXPECT_EQ(GetFocusName(), "edit");
    EXPECT_EQ(edit->GetPosition().x, 60);
    EXPECT_EQ(GetColorAt(edit), StateColor(2));
    EXPECT_EQ(std::ranges::count(GetVisibleTexts(), L"typed"), 1);
    EXPECT_EQ(root->GetUnclippedDescendantCount(), 1);
    EXPECT_EQ(GetRootWindow()->GetScreenRect(), RectI(TestToolkitHost::kWindowOrigin, {150, 70}));

    GetWindow().Resize({400, 300});
    EXPECT_EQ(Find("panel")->GetSize(), SizeD(400, 300));
}

TEST_F(ControlBuilding, ARebuildMovesTheFocusOffControlsThatItHidesOrDrops) {
    const RCPtr<LControl> root = Show({.name = "main", .children = {{"a"}, {"b"}, {"c"}}});
    ASSERT_EQ(GetFocusName(), "a");

    SwitchSkin({.name = "main", .children = {{"new"}, {"b"}, {"c"}}});
    EXPECT_EQ(root->GetChildren().GetCount(), 2);
    EXPECT_EQ(GetFocusName(), "b");

    SwitchSkin({.name = "main", .children = {{"b", R"(IsVisible="False")"}, {"c"}}});
    EXPECT_FALSE(Find("b")->IsVisible());
    EXPECT_EQ(GetFocusName(), "main");
}

TEST_F(ControlBuilding, ARebuildTakesTheCaptureFromDeepInABranchThatItDrops) {
    const SkinControl kept{"kept", At(50, 0, 50, 50)};
    const SkinControl dropped{
        .name = "dropped", .attributes = At(0, 0, 50, 50) + R"(TabStop="-1")", .children = {{"grip", Filling()}}};
    Show({.name = "main", .attributes = At(0, 0, 100, 50), .children = {dropped, kept}});
    Press(Find("dropped/grip"));

    SwitchSkin({.name = "main", .children = {kept}});
    Release({25, 25});
    mLog.Watch(Find("kept"), {kNidLeftClick});
    Click(Find("kept"));
    EXPECT_EQ(mLog.Take(), Lines{"kept NID_LEFT_CLICK"});
}

TEST_F(ControlBuilding, ARebuildDoesNotDisturbAContainerThatOwesItsSizeToItsChildren) {
    const SkinControl box{.name = "box",
                          .attributes = At(0, 50, 100, 0) + R"(YMinSizeToControl="Children" YMinSizeRel="1")",
                          .children = {{"edit", At(0, 0, 50, 20)}}};
    const SkinControl skin{.name = "main", .attributes = At(0, 0, 100, 100), .children = {{"first"}, box}};
    Show(skin);
    const RCPtr<LControl> edit = Find("box/edit");
    edit->TakeFocus();
    mLog.Watch(edit, {kNidConditionChange});
    mLog.Watch(Find("first"), {kNidConditionChange});

    SwitchSkin(skin);
    EXPECT_EQ(mLog.Take(), Lines{});
    EXPECT_EQ(GetFocusName(), "edit");
    EXPECT_EQ(Find("box")->GetSize(), SizeD(100, 20));
}

TEST_F(ControlBuilding, ATopLevelControlMayFitItsWindowToANewSkin) {
    struct LDoubling : LControl {
        using LControl::LControl;
        Result FitWindowRect(RectD& rect) override {
            rect = rect.Scaled({2, 2});
            return kNothingToDo;
        }
    };
    RegisterClass<LDoubling>(L"Doubling");
    const SkinControl skin{"main", At(0, 0, 100, 50), "White", "Doubling", {}, {{"panel", Filling()}}};
    Show(skin);

    SwitchSkin(skin);
    EXPECT_EQ(GetRootWindow()->GetScreenRect(), RectI(TestToolkitHost::kWindowOrigin * 2, {200, 100}));
    EXPECT_EQ(Find("panel")->GetRect(), RectD(0, 0, 200, 100));
}

} // namespace
} // namespace Orn::Testing
