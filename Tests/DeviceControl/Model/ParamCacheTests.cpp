#include "DeviceControl/Model/KeyedList.h"
#include "DeviceControl/Model/ParamCache.h"
#include "DeviceControl/Model/VariantOrder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace Orn::Testing {
namespace {

Variant List(std::initializer_list<Variant> items) {
    return Variant::FromArray(items);
}

Variant Text(const char* text) {
    return Variant::FromString(text);
}

Variant Bytes(std::string_view bytes) {
    return Variant::FromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

TEST(VariantOrder, EachChainAscends) {
    const std::vector<Variant> chains[] = {
        {Variant(), Variant(-1e30), Variant(INT64_MIN), Variant(INT64_MIN + 1), Variant(int8_t{-3}), Variant(-1.5f),
         Variant(false), Variant(uint8_t{200}), Variant(int16_t{300}), Variant(UINT32_MAX), Variant(0x1p60),
         Variant((int64_t{1} << 60) + 1), Variant(UINT64_MAX - 1), Variant(UINT64_MAX), Variant(1e30)},
        {Variant(), Text("z"), Text("\xC3\xA4"), Text("aa"), Text("ab")},
        {Bytes("z"), Bytes("aa"), Bytes("\xC3\xA4")},
        {Bytes("1234567"), Variant(uint8_t{1}), Bytes("12345678"), Text("12345678")},
        {List({}), List({Variant(1)}), List({Variant(1), Variant(9)}), List({Variant(2)})},
    };
    for (const std::vector<Variant>& chain : chains) {
        for (size_t a = 0; a < chain.size(); ++a) {
            for (size_t b = 0; b < chain.size(); ++b)
                EXPECT_EQ(IsVariantLess(chain[a], chain[b]), a < b) << &chain - chains << ": " << a << " < " << b;
        }
    }
    EXPECT_FALSE(IsVariantLess(Variant(NAN), Variant(1.0f)) || IsVariantLess(Variant(1.0f), Variant(NAN)));
}

TEST(KeyedList, SortsByUnsignedIdAndThenByKey) {
    const ParamDescriptor sorted[] = {{1, Variant(1)}, {1, Variant(2)}, {1, Variant(3)}, {2, {}}, {-1, Variant(0)}};
    Variant list;
    for (const int index : {2, 4, 0, 3, 1})
        EXPECT_EQ(KeyedList::SetEntry(list, sorted[index], Variant(index)), kOk);

    ParamValues expected;
    for (int index = 0; index < 5; ++index)
        expected.Add(sorted[index].id, sorted[index].key, Variant(index));
    EXPECT_EQ(list, expected);
}

TEST(KeyedList, FindsTheFirstOfEqualEntriesAndRemovesTheLast) {
    const Variant first = ParamValues::MakeEntry(1, Variant(1), Text("first"));
    Variant list = List({first, ParamValues::MakeEntry(1, Variant(1), Text("last"))});
    Variant value;
    EXPECT_EQ(KeyedList::FindEntry(list, {1, Variant(1)}, value), kOk);
    EXPECT_EQ(value, Text("first"));
    EXPECT_EQ(KeyedList::RemoveEntry(list, {1, Variant(1)}), kOk);
    EXPECT_EQ(list, List({first}));
}

TEST(KeyedList, AnUnreadableEntryHidesWhatFollowsAndBlocksChanges) {
    const Variant original =
        List({ParamValues::MakeEntry(1, {}, Variant(10)), Variant(0), ParamValues::MakeEntry(2, {}, Variant(20))});
    Variant list = original;
    Variant value;
    EXPECT_EQ(KeyedList::FindEntry(list, {1, {}}, value), kOk);
    EXPECT_EQ(KeyedList::FindEntry(list, {2, {}}, value), kMalformedEntry);
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(KeyedList::SetEntry(list, {3, {}}, Variant(30)), kMalformedEntry);
    EXPECT_EQ(KeyedList::RemoveEntry(list, {1, {}}), kMalformedEntry);
    EXPECT_EQ(list, original);
}

struct LWatchedCache : LParamCache {
    LWatchedCache() : LParamCache(63) {}

    Result OnSlotChanged(uint32_t index, const Variant& slot) override {
        changes.push_back({ParamDescriptor(static_cast<int32_t>(index)), slot});
        return kOk;
    }

    Variant Slot(int32_t index) const {
        Variant value;
        GetValue(ParamDescriptor(index), value);
        return value;
    }

    std::vector<ParamValue> changes;
};

TEST(ParamCache, TheHookHearsOnlyOfChangesThatAskForIt) {
    LWatchedCache cache;
    EXPECT_EQ(cache.SetValue({62, {}}, Variant(1), false), kOk);
    EXPECT_EQ(cache.SetValue({62, {}}, Variant(1), true), kNothingToDo);
    EXPECT_EQ(cache.SetValue({62, {}}, Variant(1u), true), kOk);
    EXPECT_EQ(cache.changes, (std::vector<ParamValue>{{{62, {}}, Variant(1u)}}));
}

TEST(ParamCache, AKeyedWriteTurnsAPlainSlotIntoAList) {
    LWatchedCache cache;
    cache.SetValue({5, {}}, Text("plain"), false);
    Variant value(1);
    EXPECT_EQ(cache.GetValue({5, Variant(2)}, value), LParamCache::kRefused);
    EXPECT_TRUE(value.IsEmpty());

    EXPECT_EQ(cache.SetValue({5, Variant(2)}, Text("keyed"), false), kOk);
    EXPECT_EQ(cache.Slot(5), List({ParamValues::MakeEntry(5, Variant(2), Text("keyed"))}));
}

TEST(ParamCache, ARefusedWriteChangesNothing) {
    LWatchedCache cache;
    const Variant listOfJunk = List({ParamValues::MakeEntry(6, Variant(1), List({Variant(0)}))});
    cache.SetValue({5, {}}, Text("plain"), false);
    cache.SetValue({6, {}}, listOfJunk, false);

    const ParamDescriptor refused[] = {
        {63, {}}, {-1, {}}, {5, List({})}, {5, List({Variant(1), Variant()})}, {6, List({Variant(1), Variant(2)})}};
    for (const ParamDescriptor& descriptor : refused) {
        SCOPED_TRACE(&descriptor - refused);
        Variant value;
        EXPECT_EQ(cache.SetValue(descriptor, Variant(7), true), LParamCache::kRefused);
        EXPECT_TRUE(Failed(cache.GetValue(descriptor, value)));
    }
    EXPECT_EQ(cache.Slot(5), Text("plain"));
    EXPECT_EQ(cache.Slot(6), listOfJunk);
    EXPECT_TRUE(cache.changes.empty());
}

TEST(ParamCache, NestedKeysBehaveAsAMapOfPaths) {
    LParamCache cache(1);
    std::map<std::array<int, 3>, int> model;
    std::mt19937 random(4);
    const auto pick = [&] { return static_cast<int>(random() % 3); };
    for (int step = 0; step < 1000; ++step) {
        const std::array path{pick(), pick(), pick()};
        const ParamDescriptor descriptor(0, List({Variant(path[0]), Variant(path[1]), Variant(path[2])}));
        const auto toVariant = [](int number) { return number == 0 ? Variant() : Variant(number); };
        int& held = model[path];

        Variant value;
        ASSERT_EQ(cache.GetValue(descriptor, value), held == 0 ? kNothingToDo : kOk) << step;
        ASSERT_EQ(value, toVariant(held)) << step;
        const int next = pick();
        ASSERT_EQ(cache.SetValue(descriptor, toVariant(next), false), next == held ? kNothingToDo : kOk) << step;
        held = next;
    }
}

} // namespace
} // namespace Orn::Testing
