#include "Benchmarks/Figure.h"
#include "Tests/Support/Toolkit/ListSkin.h"
#include "Tests/Support/Toolkit/TestToolkitHost.h"
#include "ornframework/Controls/MultiColumnListBox.h"
#include "ornframework/Controls/TreeView.h"
#include "ornframework/Renderer/MeasurementRenderer.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace Orn::Benchmarks {
namespace {

using namespace Testing;

constexpr int kItemCount = 10'000;
constexpr int kEmptyingRounds = 5;
constexpr int kLargestTreeDepth = 6;

std::vector<String> MakeTexts(int count) {
    std::vector<String> texts;
    for (int number = 0; number < count; ++number)
        texts.push_back(String::Format(L"Remote device %d", number));
    return texts;
}

const std::string kListArea = At(0, 0, 300, 400);

/// A control named "list", of about twenty rows, in a window, with texts measured by GDI+.
template <class List = LListBox> class ListInWindow {
public:
    explicit ListInWindow(const SkinControl& skin = ListSkin("list", kListArea)) {
        mHost.GetControlFactory().ParseXml(DocumentKind::Skins, MakeSkin({skin}));
        mList = RCPtr<List>(mHost.GetControlFactory().CreateControlByName(L"list", nullptr));
        mHost.OpenWindow(mList);
    }

    List& operator*() const { return *mList; }
    List* operator->() const { return mList.Get(); }

private:
    TestToolkitHost mHost{TextMetrics::GdiPlus};
    RCPtr<List> mList;
};

double SecondsToFill(int count) {
    const ListInWindow list;
    const std::vector<String> texts = MakeTexts(count);
    return Seconds([&] { list->RemoveAllItems(); }, [&] { AppendItems(*list, texts); });
}

double SecondsToMeasure(int count) {
    const ListInWindow list;
    const std::vector<String> texts = MakeTexts(count);
    const RCPtr<LMeasurementRenderer> measurer = GetToolkitHost().GetMeasurementRenderer();
    return Seconds([&] {
        for (const String& text : texts)
            benchmark::DoNotOptimize(measurer->MeasureText(text, list->GetFont()));
    });
}

double SecondsToFillWin32(int count) {
    const std::vector<String> texts = MakeTexts(count);
    const HWND list = CreateWindowW(L"LISTBOX", L"", WS_POPUP | WS_VSCROLL | LBS_HASSTRINGS, 0, 0, 300, 400, nullptr,
                                    nullptr, nullptr, nullptr);
    const ScopeExit destroy([&] { DestroyWindow(list); });
    return Seconds([&] { SendMessageW(list, LB_RESETCONTENT, 0, 0); },
                   [&] {
                       for (const String& text : texts)
                           SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetText()));
                   });
}

// Most items are equally wide and every other one is selected, so a removal raises the questions which is now the
// widest and which the current one.
double SecondsToEmpty(int count) {
    const ListInWindow list;
    const std::vector<String> texts = MakeTexts(count);
    const auto fill = [&] {
        AppendItems(*list, texts);
        for (int index = 0; index < count; index += 2)
            list->SetItemSelectedValue(index, 1);
        list->SelectRange(count - 1, count - 1, OtherItems::Keep);
    };
    // A fixed number of rounds, since filling takes far longer than what is timed.
    double best = kNoLimit;
    for (int round = 0; round < kEmptyingRounds; ++round) {
        fill();
        const auto start = std::chrono::steady_clock::now();
        list->RemoveAllItems();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// In the middle of the list, below a hidden item.
double SecondsToScroll(int count) {
    const ListInWindow list;
    list->SetItemCount(count);
    const std::vector<String> texts = MakeTexts(50);
    for (int offset = 0; offset < std::ssize(texts); ++offset)
        list->SetItemAt(count / 2 + offset, LStringWrapper::Create(texts[offset]));
    list->SetItemHidden(0, true);
    int step = 0;
    return Seconds([&] { list->SetScrollOffset(PointD(0, (count / 2 + ++step % 2) * list->GetLineHeight())); });
}

// Each node goes under a random earlier one, so nearly all of them move from the end into the midst of the tree.
double SecondsToFillTree(int count) {
    const ListInWindow<LTreeView> tree(TreeSkin("list", kListArea));
    const std::vector<String> texts = MakeTexts(count);
    const auto fill = [&] {
        std::mt19937 random;
        for (const String& text : texts) {
            const int index = tree->InsertItem(tree->GetItemCount(), LStringWrapper::Create(text));
            int parent = static_cast<int>(random() % static_cast<uint32_t>(index + 1)) - 1;
            while (tree->GetDepth(parent) >= kLargestTreeDepth)
                parent = tree->GetParent(parent);
            tree->SetParent(index, parent);
        }
    };
    return Seconds([&] { tree->RemoveAllItems(); }, fill);
}

// By each column in turn. Their orders have nothing in common, so every sort starts from a shuffle.
double SecondsToSortTable(int count) {
    constexpr int kColumnCount = 2;
    const ListInWindow<LMultiColumnListBox> table(TableSkin("list", kListArea, {1, 2}, kColumnCount));
    std::vector<String> texts = MakeTexts(count);
    std::mt19937 random;
    for (int column = 0; column < kColumnCount; ++column) {
        std::ranges::shuffle(texts, random);
        AppendItems(*table->GetColumn(column), texts);
    }
    table->GetColumn(0)->SelectItem(count / 2);
    int sortCount = 0;
    return Seconds([&] { table->PerformSort(++sortCount % kColumnCount); });
}

const Figure kFill("List box: fill with 10x the items", 15, [] { return Growth(kItemCount / 10, SecondsToFill); });

const Figure kFillAgainstMeasuring("List box: fill with 10,000 items, against measuring their texts", 3, [] {
    return RatioInTurns([] { return SecondsToFill(kItemCount); }, [] { return SecondsToMeasure(kItemCount); });
});

const Figure kFillAgainstWin32("List box: fill with 10,000 items, against the Win32 list box", kNoLimit,
                               [] { return SecondsToFill(kItemCount) / SecondsToFillWin32(kItemCount); });

const Figure kEmpty("List box: empty 10x the items", 15, [] { return Growth(kItemCount / 10, SecondsToEmpty); });

const Figure kScroll("List box: a scroll step among 100,000 items, against one among 100", 2, [] {
    return RatioInTurns([] { return SecondsToScroll(100'000); }, [] { return SecondsToScroll(100); });
});

const Figure kFillTree("Tree view: fill with 10x the nodes", 20,
                       [] { return Growth(kItemCount / 10, SecondsToFillTree); });

const Figure kSortTable("Multi-column list box: sort 10x the rows", 20,
                        [] { return Growth(kItemCount / 10, SecondsToSortTable); });

} // namespace
} // namespace Orn::Benchmarks
