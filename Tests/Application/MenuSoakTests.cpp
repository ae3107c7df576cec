// A long seeded stream of damaged menus in a control's string table: lists that open one another in chains, in
// circles and many times over, entries out of order and sub-menus that name no list. Each menu is built, shown, walked
// by the keys and the pointer, and let go in bounded time, and none is deeper or larger than a menu may be. A main menu
// takes as many of them at once, up to more than it may show, and all of them together are no larger than one.

#include "Tests/Support/Application/Soak.h"
#include "Tests/Support/Toolkit/MenuExtent.h"
#include "Tests/Support/Toolkit/ToolkitFixture.h"
#include "ornframework/Controls/MainMenu.h"
#include "ornframework/Controls/PopupMenu.h"

namespace Orn::Testing {
namespace {

/// A few seconds, for every run of the tests.
constexpr int32_t kShortRun = 12;
constexpr int32_t kMostLists = 40;
/// A chain this long is far deeper than a menu may be, and still quick to read.
constexpr int32_t kLongestChain = 3'000;
constexpr int32_t kMostLinesPerList = 12;
constexpr int32_t kActionsPerMenu = 40;
/// One line in this many has a number out of sequence, one list in this many is a long chain.
constexpr int32_t kMisnumberedOneIn = 10;
constexpr int32_t kChainOneIn = 4;
/// A main menu has a few menus, or one in this many times about as many as it may show, and then small ones, with
/// short chains.
constexpr int32_t kManyMenusOneIn = 4;
constexpr int32_t kFewMenus = 3;
constexpr int32_t kMostListsOfMany = 3;
/// One action in this many presses a title of the main menu.
constexpr int32_t kTitleOneIn = 4;

const VirtualKey kKeys[] = {VirtualKey::Down, VirtualKey::Up,  VirtualKey::Right,  VirtualKey::Left,
                            VirtualKey::Home, VirtualKey::End, VirtualKey::Return, VirtualKey::Escape};

/// What a line of a list opens or raises.
enum class LineKind : int32_t { AnyList, NextList, MissingList, Separator, Command };
constexpr int32_t kLastLineKind = static_cast<int32_t>(LineKind::Command);

class MenuDamage {
public:
    explicit MenuDamage(uint32_t seed) : mRandom(seed) {}

    /// The entries of a menu in a string table, whose keys begin with `prefix`. Lines without a list make the top
    /// level.
    Texts MakeTable(const std::string& prefix = "CONTEXT_MENU.", int32_t mostLists = kMostLists,
                    int32_t longestChain = kLongestChain) {
        mLists = mRandom.OneIn(kChainOneIn) ? mRandom.Between(1, longestChain) : mRandom.Between(1, mostLists);
        const bool chain = mLists > mostLists;
        Texts strings;
        for (int32_t list = -1; list < mLists; ++list) {
            const int32_t lines = chain ? mRandom.Between(1, 2) : mRandom.Between(0, kMostLinesPerList);
            for (int32_t line = 0; line < lines; ++line) {
                const int32_t number = mRandom.OneIn(kMisnumberedOneIn) ? mRandom.Between(0, lines) : line;
                const std::string listPrefix = list < 0 ? "" : Name(list) + ".";
                strings[prefix + listPrefix + Number(number) + "." + MakeRest(list, chain)] =
                    "entry " + std::to_string(line) + (mRandom.OneIn(2) ? "|help" : "");
            }
        }
        return strings;
    }

    /// The numbered menus of a main menu.
    Texts MakeMainMenuTable() {
        constexpr auto kLimit = static_cast<int32_t>(LMainMenu::kMaxMenus);
        const bool many = mRandom.OneIn(kManyMenusOneIn);
        const int32_t menus = many ? mRandom.Between(kLimit - 1, kLimit + 2) : mRandom.Between(1, kFewMenus);
        Texts strings;
        for (int32_t menu = 0; menu < menus; ++menu)
            strings.merge(many ? MakeTable(Prefix(menu), kMostListsOfMany, kMostListsOfMany + 1)
                               : MakeTable(Prefix(menu)));
        return strings;
    }

private:
    static std::string Prefix(int32_t menu) { return "CONTEXT_MENU" + std::to_string(menu) + "."; }

    static std::string Name(int32_t list) { return "L" + std::to_string(list); }

    static std::string Number(int32_t number) {
        const std::string digits = std::to_string(number);
        return digits.size() < 2 ? "0" + digits : digits;
    }

    std::string MakeRest(int32_t list, bool chain) {
        const auto kind = chain ? LineKind::NextList : static_cast<LineKind>(mRandom.Between(0, kLastLineKind));
        switch (kind) {
        case LineKind::AnyList:
            return Name(mRandom.Between(0, mLists - 1)) + ".";
        case LineKind::NextList:
            return Name(std::min(list + 1, mLists - 1)) + ".";
        case LineKind::MissingList:
            return Name(mLists) + ".";
        case LineKind::Separator:
            return "-";
        case LineKind::Command:
            break;
        }
        return "NID_SOAK_" + std::to_string(mRandom.Between(0, kMostLinesPerList));
    }

    SoakRandom mRandom;
    int32_t mLists = 0;
};

/// One window of the gallery, with a fresh factory and its own check for leaks.
class MenuStep : public ToolkitFixture {
public:
    MenuStep(const Texts& strings, const Texts& mainMenuStrings, SoakRandom& random) : mRandom(random) {
        LoadGallery();
        LoadStrings("Framework.Panel|leftPane", strings);
        LoadStrings("Framework.Panel|mainMenu", mainMenuStrings);
        Open(L"mainControl");
    }

    void TestBody() override {}

    void Run() {
        const RCPtr<LControl> owner = Find(L"menus/panes/leftPane");
        const RCPtr<LMenuDescriptor> menu = owner->GetContextMenuDescriptor();
        if (menu) {
            const MenuExtent extent = MeasureMenu(*menu);
            EXPECT_LE(extent.depth, LMenuDescriptor::kMaxDepth);
            EXPECT_LE(extent.entries, LMenuDescriptor::kMaxEntries);
        }
        const int32_t titles = CheckMainMenu();
        for (int32_t action = 0; action < kActionsPerMenu && !HasFailure(); ++action) {
            const RCPtr<LPopupMenu> open = owner->GetChildByName<LPopupMenu>(L"contextMenu");
            if (titles > 0 && mRandom.OneIn(kTitleOneIn))
                Click(Find(String::Format(L"menus/mainMenu/title%d", mRandom.Between(0, titles - 1))));
            else if (!open || !open->IsShowing())
                Click(owner, MouseButton::Right);
            else if (mRandom.OneIn(2))
                PressKey(mRandom.Pick(kKeys));
            else
                PointAtARow(open);
            EXPECT_LE(CountOpenSubMenus(), LMenuDescriptor::kMaxDepth);
        }
        PaintAll();
        GetWindow().Close();
    }

private:
    /// Answers how many titles the main menu has.
    int32_t CheckMainMenu() {
        const RCPtr<LControl> mainMenu = Find(L"menus/mainMenu");
        const std::vector<RCPtr<LMenuDescriptor>> menus = mainMenu->CollectMenuEntries();
        int32_t entries = 0;
        for (const RCPtr<LMenuDescriptor>& menu : menus) {
            const MenuExtent extent = MeasureMenu(*menu);
            EXPECT_LE(extent.depth, LMenuDescriptor::kMaxDepth);
            entries += extent.entries;
        }
        EXPECT_LE(entries, LMenuDescriptor::kMaxEntries);
        int32_t titles = 0;
        while (mainMenu->GetChildByName(String::Format(L"title%d", titles)))
            ++titles;
        EXPECT_EQ(titles, static_cast<int32_t>(std::min(menus.size(), LMainMenu::kMaxMenus)));
        return titles;
    }

    int32_t CountOpenSubMenus() const {
        const RCPtr<LControl> owner = Find(L"menus/panes/leftPane");
        int32_t count = 0;
        RCPtr<LPopupMenu> menu = owner->GetChildByName<LPopupMenu>(L"contextMenu");
        while (menu && (menu = menu->GetOpenSubMenu()))
            ++count;
        return count;
    }

    // A row of the innermost open menu, which opens its sub-menu when it has one.
    void PointAtARow(RCPtr<LPopupMenu> innermost) {
        while (const RCPtr<LPopupMenu> inner = innermost->GetOpenSubMenu())
            innermost = inner;
        if (innermost->GetRowCount() > 0)
            MoveTo(innermost->GetRowControl(static_cast<int>(mRandom.Below(innermost->GetRowCount()))));
    }

    SoakRandom& mRandom;
};

TEST(MenuSoak, EveryDamagedMenuIsBuiltWithinItsLimitsShownWalkedAndLetGo) {
    const uint32_t seed = GetSoakSeed();
    MenuDamage damage(seed);
    SoakRandom random(seed);
    HangWatch watch(seed);
    const int32_t steps = GetSoakSteps(kShortRun);
    for (int32_t step = 1; step <= steps; ++step) {
        watch.Reached(step);
        {
            MenuStep menuStep(damage.MakeTable(), damage.MakeMainMenuTable(), random);
            menuStep.Run();
        }
        ASSERT_FALSE(HasFailure()) << "at step " << step << " of ORN_SOAK_SEED=" << seed;
    }
}

} // namespace
} // namespace Orn::Testing
