#include "ornframework/Utilities/Storage/Array.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/ThrownText.h"
#include "Tests/Utilities/Storage/Numbered.h"
#include "Tests/Utilities/Storage/ScarceAllocator.h"
#include "ornframework/Utilities/Storage/ArrayBuffer.h"
#include "ornframework/Utilities/Storage/ArrayUtils.h"
#include "ornframework/Utilities/Storage/RCPtrArray.h"

#include <gtest/gtest.h>

#include <random>

namespace Orn::Testing {
namespace {

using Numbers = std::vector<int>;
using Pointers = RCPtrArray<LNumbered>;

// A default item of either kind stands for 0.
int NumberOf(int item) {
    return item;
}

int NumberOf(const ConstRCPtr<LNumbered>& item) {
    return item ? item->number : 0;
}

template <class Items> Numbers NumbersOf(const Items& items) {
    Numbers numbers;
    for (const auto& item : items)
        numbers.push_back(NumberOf(item));
    return numbers;
}

/// Makes the same edits to an array and to a vector.
template <class Items> class AnyArray : public testing::Test {
protected:
    using Item = typename Items::value_type;

    static Item MakeItem(int number) {
        if constexpr (std::is_same_v<Item, int>)
            return number;
        else
            return Numbered(number);
    }

    uint32_t UpTo(size_t most) { return static_cast<uint32_t>(mRandom() % (most + 1)); }

    void Insert(int number) {
        const uint32_t index = UpTo(mModel.size());
        mModel.insert(mModel.begin() + index, number);
        const bool answersCount = std::is_base_of_v<IBuffer, Items>;
        EXPECT_EQ(mItems.InsertItem(index, MakeItem(number)), answersCount ? std::ssize(mModel) : index);
    }

    void Grow() {
        const uint32_t index = UpTo(mModel.size());
        const uint32_t count = UpTo(4);
        mModel.insert(mModel.begin() + index, count, 0);
        EXPECT_EQ(mItems.InsertSpace(index, count), std::ssize(mModel));
    }

    void Resize() {
        mModel.resize(UpTo(12));
        EXPECT_EQ(mItems.SetCount(static_cast<uint32_t>(mModel.size())), std::ssize(mModel));
    }

    void AppendToItself() {
        const Numbers before = mModel;
        mModel.insert(mModel.end(), before.begin(), before.end());
        EXPECT_EQ(mItems.Append(mItems), std::ssize(mModel));
        EXPECT_EQ(mItems.Assign(mItems), std::ssize(mModel));
    }

    void CopyAndMoveBack() {
        Items copy = mItems;
        EXPECT_EQ(mItems.Clear(), kOk);
        Items assigned{MakeItem(1), MakeItem(2), MakeItem(3), MakeItem(4)};
        assigned = copy;
        Items moved = std::move(assigned);
        mItems = std::move(moved);
    }

    void EditAnItem() {
        if (mModel.empty())
            return;
        const uint32_t index = UpTo(mModel.size() - 1);
        const uint32_t other = UpTo(mModel.size() - 1);
        Item removed = MakeItem(-1);
        switch (UpTo(4)) {
        case 0:
            mItems.Add(mItems[index]);
            mModel.push_back(mModel[index]);
            break;
        case 1:
            EXPECT_EQ(mItems.Swap(index, other), kOk);
            std::swap(mModel[index], mModel[other]);
            break;
        case 2:
            EXPECT_EQ(mItems.RemoveItem(index, removed), std::ssize(mModel) - 1);
            EXPECT_EQ(NumberOf(removed), mModel[index]);
            mModel.erase(mModel.begin() + index);
            break;
        case 3:
            EXPECT_EQ(mItems.RemoveLast(removed), std::ssize(mModel) - 1);
            EXPECT_EQ(NumberOf(removed), mModel.back());
            mModel.pop_back();
            break;
        default:
            const uint32_t count = UpTo(mModel.size() - index);
            mModel.erase(mModel.begin() + index, mModel.begin() + index + count);
            EXPECT_EQ(mItems.RemoveItems(index, count), std::ssize(mModel));
        }
    }

    LeakCheck mLeakCheck;
    std::mt19937 mRandom{7};
    Items mItems;
    Numbers mModel;
};

using ArrayTypes =
    testing::Types<Array<int>, ArrayBuffer<int>, ArrayBufferM<int, 3>, Pointers, ConstRCPtrArray<LNumbered, 4, 4>>;
TYPED_TEST_SUITE(AnyArray, ArrayTypes);

TYPED_TEST(AnyArray, AgreesWithAVectorOnRandomEdits) {
    for (int step = 1; step <= 3000 && !this->HasFailure(); ++step) {
        SCOPED_TRACE(step);
        const uint32_t choice = this->UpTo(11);
        if (choice < 3)
            this->Insert(step);
        else if (choice == 3)
            this->Grow();
        else if (choice == 4)
            this->Resize();
        else if (choice == 5)
            this->AppendToItself();
        else if (choice == 6)
            this->CopyAndMoveBack();
        else
            this->EditAnItem();
        EXPECT_EQ(NumbersOf(this->mItems), this->mModel);
    }
}

TYPED_TEST(AnyArray, RefusesAnIndexPastTheEnd) {
    TypeParam items{this->MakeItem(1), this->MakeItem(2)};
    EXPECT_EQ(items.InsertItem(3, this->MakeItem(3)), kInvalidArgument);
    EXPECT_EQ(items.InsertSpace(3, 1), kInvalidArgument);
    EXPECT_EQ(items.Swap(0, 2), kInvalidArgument);
    EXPECT_EQ(items.Swap(2, 0), kInvalidArgument);
    EXPECT_EQ(NumbersOf(items), (Numbers{1, 2}));
}

TEST(Array, IteratorsWalkBothWaysAndStopAtTheEnds) {
    Array<int> array{1, 2, 3};
    const IIterable<int>& items = array;
    EXPECT_EQ(NumbersOf(items), (Numbers{1, 2, 3}));
    EXPECT_EQ(Numbers(items.RBegin(), items.REnd()), (Numbers{3, 2, 1}));
    EXPECT_EQ(items.Advance(items.GetFirstPosition(), INT32_MAX), items.GetEndPosition());
    EXPECT_EQ(items.Advance(items.GetLastPosition(), -100), items.GetREndPosition());
    EXPECT_EQ(items.Advance(items.GetREndPosition(), 2), &array[1]);

    array.Clear();
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(items.GetREndPosition(), nullptr);
    EXPECT_TRUE(items.Begin() == items.End() && items.RBegin() == items.REnd());
}

TEST(Array, ComparesSearchesAndAssignsAcrossKinds) {
    Array<int> array{9};
    const ArrayBuffer<int> other{4, 5, 4};
    EXPECT_EQ(array.Assign(other), 3);
    EXPECT_TRUE(array == other);
    EXPECT_FALSE(array == (Array<int>{4, 5, 6}) || array == (Array<int>{4, 5}));
    EXPECT_EQ(array.IndexOf(5), 1);
    EXPECT_EQ(array.IndexOf(9), kNoIndex);
    EXPECT_TRUE(array.Remove(4));
    EXPECT_FALSE(array.Remove(9));
    EXPECT_EQ(NumbersOf(std::span<const int>(array)), (Numbers{5, 4}));
}

TEST(Array, BadSubscriptThrowsAndBadRangeIsRefused) {
    Array<int> array{1, 2};
    int removed = 0;
    EXPECT_THROW(array.GetAt(2), std::out_of_range);
    EXPECT_THROW(array.RemoveItem(2, removed), std::out_of_range);
    EXPECT_THROW(Array<int>().RemoveLast(removed), std::out_of_range);
    EXPECT_THROW(array.InsertSpace(0, UINT32_MAX), std::length_error);
    EXPECT_EQ(array.RemoveItems(2, 0), kInvalidArgument);
    EXPECT_EQ(array.RemoveItems(1, 2), kInvalidArgument);
    EXPECT_EQ(array.RemoveItems(1, UINT32_MAX), kInvalidArgument);
    EXPECT_EQ(NumbersOf(array), (Numbers{1, 2}));
}

TEST(ArrayBuffer, FailuresLeaveArrayAndOutputUntouched) {
    ArrayBuffer<int, 1, 0, &ScarceAllocator::Get> array{1, 2};
    int removed = -1;
    EXPECT_EQ(array.RemoveItem(2, removed), kInvalidArgument);
    EXPECT_EQ(ArrayBuffer<int>().RemoveLast(removed), kInvalidArgument);
    EXPECT_EQ(array.RemoveItems(1, UINT32_MAX), kInvalidArgument);
    EXPECT_EQ(array.InsertSpace(1, 100), kOutOfMemory);
    EXPECT_EQ(array.InsertSpace(1, UINT32_MAX), kOutOfMemory);
    EXPECT_EQ(array.SetCount(0x40000001), kOutOfMemory) << "the size in bytes must not wrap";
    EXPECT_EQ(array.Append(Array<int>(Numbers(100))), kFailure);
    EXPECT_EQ(removed, -1);
    EXPECT_EQ(NumbersOf(array), (Numbers{1, 2}));
}

TEST(ArrayBuffer, InlineItemsNeedNoBlock) {
    ArrayBufferM<signed char, 3> bytes{1, 2, 3};
    EXPECT_EQ(bytes.GetCapacity(), 0u);
    bytes.Add(4);
    EXPECT_EQ(bytes.GetCapacity(), 4u);
    bytes.SetCount(2);
    EXPECT_EQ(bytes.GetCapacity(), 0u);
    EXPECT_EQ(bytes.Fill(7, 1), kOk);
    EXPECT_EQ(NumbersOf(bytes), (Numbers{1, 7}));
}

TEST(RCPtrArray, BadRemovalNamesTheViewThatWasUsed) {
    const std::string arguments = "<class Orn::LRefCountedObject,1,0>::RemoveItem : ornframework\\utilities\\Storage/";
    const std::string readOnlyText = "Out of Range : Orn::ConstRCPtrArray" + arguments + "ConstRCPtrArray : Line 217";
    RCPtrArray<LRefCountedObject> array(3);
    ConstRCPtrArray<LRefCountedObject>& readOnly = array;
    RCPtr<LRefCountedObject> removed = Numbered(1);

    EXPECT_EQ(ThrownText<std::out_of_range>([&] { array.RemoveItem(3, removed); }),
              "Out of Range : Orn::RCPtrArray" + arguments + "RCPtrArray : Line 175");
    EXPECT_EQ(ThrownText<std::out_of_range>([&] { readOnly.RemoveItem(3, removed); }), readOnlyText);
    EXPECT_TRUE(removed);
    EXPECT_EQ(array.RemoveItems(7, 0), 3);
    EXPECT_EQ(ThrownText<std::out_of_range>([&] { array.RemoveItems(1, UINT32_MAX); }), readOnlyText);
    EXPECT_EQ(readOnly.GetCount(), 1u) << "the part that exists is removed";

    array.Clear();
    EXPECT_EQ(array.RemoveLast(removed), kFailure);
    EXPECT_FALSE(removed);
    EXPECT_EQ(&array.GetAtOrNull(0), &RCPtr<LRefCountedObject>::Null);
}

TEST(RCPtrArray, StoresItsOwnCopyOfAnUnshareableObject) {
    const RCPtr<LNumbered> object = Numbered(5);
    object->SetUnshareable(true);
    Pointers array;
    array.Add(object);
    EXPECT_EQ(NumbersOf(array), Numbers{5});
    EXPECT_FALSE(array.Contains(object));
    EXPECT_EQ(object->GetRefCount(), 1);
}

TEST(RCPtrArray, SwapsByCopyingUnderThePointerRulesButThroughTheConstViewByExchange) {
    Pointers array{Numbered(1), Numbered(2)};
    array[0]->SetUnshareable(true);
    const LNumbered* const original = array[0].Get();
    EXPECT_EQ(array.Swap(0, 1), kOk);
    EXPECT_EQ(NumbersOf(array), (Numbers{2, 1}));
    EXPECT_NE(array[1].Get(), original);

    array[1]->SetUnshareable(true);
    const LNumbered* const kept = array[1].Get();
    ConstRCPtrArray<LNumbered>& view = array;
    EXPECT_EQ(view.Swap(0, 1), kOk);
    EXPECT_EQ(NumbersOf(array), (Numbers{1, 2}));
    EXPECT_EQ(array[0].Get(), kept);
}

TEST(RCPtrArray, RemovesTheSlotBeforeLettingGoOfWhatTheOutputHeld) {
    Pointers array{Numbered(1), Numbered(2), Numbered(3)};
    RCPtr<LNumbered> removed = Numbered(9);
    removed->onDestroyed = [&] { array.InsertItem(0, Numbered(0)); };
    array.RemoveItem(1, removed);
    EXPECT_EQ(NumberOf(removed), 2);
    EXPECT_EQ(NumbersOf(array), (Numbers{0, 1, 3}));
}

TEST(RCPtrArray, ReleasesInOrderAndLetsTeardownUseTheArray) {
    const LeakCheck leakCheck;
    Numbers released;
    {
        Pointers array;
        for (int number = 1; number <= 40; ++number) {
            array.Add(Numbered(number));
            array[number - 1]->onDestroyed = [&, number] {
                EXPECT_EQ(std::ranges::count(NumbersOf(array), number), 0);
                released.push_back(number);
                if (number == 2)
                    array.InsertItem(0, Numbered(99));
            };
        }
        array.RemoveItems(1, 37);
        EXPECT_EQ(NumbersOf(array), (Numbers{99, 1, 39, 40}));
        EXPECT_TRUE(std::ranges::is_sorted(released));
        released.clear();
    }
    EXPECT_EQ(released, (Numbers{1, 39, 40}));
}

TEST(RCPtrArray, StorageMovesInStepsOfSlots) {
    RCPtrArray<LNumbered, 256, 256> array;
    for (const auto& [count, capacity] : {std::pair(1u, 256u), {257u, 512u}, {256u, 512u}, {255u, 256u}}) {
        array.SetCount(count);
        EXPECT_EQ(array.GetCapacity(), capacity) << count;
    }
}

TEST(RCPtrArray, CountedArrayIsCopiedOnWriteAndSharesItsElements) {
    const LeakCheck leakCheck;
    const auto original = MakeRC<LRCPtrArray<LNumbered>>(2);
    original->GetAt(1) = Numbered(1);
    auto copy = original;
    copy.Unshare();
    copy->Add(Numbered(2));
    EXPECT_EQ(NumbersOf(*original), (Numbers{0, 1}));
    EXPECT_EQ(NumbersOf(*copy), (Numbers{0, 1, 2}));
    EXPECT_EQ(copy->IndexOf(original->GetAt(1)), 1);
}

TEST(ArrayUtils, SortsOnlyTheRange) {
    Pointers array{Numbered(9), Numbered(3), Numbered(1), Numbered(2), Numbered(0)};
    const auto byNumber = [](const auto& left, const auto& right) { return left->number < right->number; };
    ArrayUtils::Sort(array, 1, 3, byNumber);
    ArrayUtils::Sort(array, 50, 1, byNumber);
    EXPECT_EQ(ThrownText<std::out_of_range>([&] { ArrayUtils::Sort(array, UINT32_MAX, 2, byNumber); }),
              R"(Out of Range : Orn::ArrayUtils::Sort : ornframework\utilities\Storage/ArrayUtils : Line 254)");
    EXPECT_EQ(NumbersOf(array), (Numbers{9, 1, 2, 3, 0}));
}

TEST(ArrayUtils, OrdersIndicesInsteadOfValues) {
    const Array<int> values{0, 30, 10, 20};
    const auto byValue = [&](uint32_t left, uint32_t right) { return values[left] < values[right]; };
    Array<uint32_t> indices{7, 7, 7, 7, 7};
    ArrayUtils::SortIndecies(indices, values, 1, 3, byValue);
    EXPECT_EQ(ThrownText<std::out_of_range>([&] { ArrayUtils::SortIndecies(indices, values, 4, 1, byValue); }),
              R"(Out of Range : Orn::ArrayUtils::SortIndecies : ornframework\utilities\Storage/ArrayUtils : Line 266)");
    EXPECT_EQ(indices, (Array<uint32_t>{2, 3, 1}));
}

} // namespace
} // namespace Orn::Testing
