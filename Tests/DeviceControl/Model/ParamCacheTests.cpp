#include "DeviceControl/Model/KeyedList.h"
#include "DeviceControl/Model/ParamCache.h"
#include "DeviceControl/Model/SortedList.h"
#include "DeviceControl/Model/VariantOrder.h"
#include "Tests/Support/Core/FailingAllocations.h"
#include "Tests/Support/Core/NestedArray.h"
#include "Tests/Support/Core/RawVariant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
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

// The record format, as a device writes it: a header of size (with the header), format and kind, then the payload.
constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kOldFormat = 0;
constexpr uint32_t kCurrentFormat = 1;
/// The old format numbers its kinds otherwise.
constexpr uint32_t kOldInt32 = 2;
constexpr uint32_t kOldArray = 10;
constexpr auto kCurrentInt32 = static_cast<uint32_t>(VariantKind::Int32);
constexpr auto kCurrentArray = static_cast<uint32_t>(VariantKind::Array);

/// Serialised records written by hand, so that a test can hold what no setter writes.
struct Records {
    Records& Add(uint32_t format, uint32_t kind, std::span<const std::byte> payload) {
        const uint32_t header[] = {static_cast<uint32_t>(kHeaderSize + payload.size()), format, kind};
        const auto headerBytes = std::as_bytes(std::span(header));
        bytes.insert(bytes.end(), headerBytes.begin(), headerBytes.end());
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return *this;
    }
    Records& Add(const Variant& value) {
        uint32_t size = 0;
        const auto* const data = static_cast<const std::byte*>(value.GetData(size));
        return Add(kCurrentFormat, static_cast<uint32_t>(value.GetKind()), {data, data ? size : 0});
    }
    Records& AddBytes(std::string_view junk) {
        const auto junkBytes = std::as_bytes(std::span(junk));
        bytes.insert(bytes.end(), junkBytes.begin(), junkBytes.end());
        return *this;
    }
    Variant ToArray() const {
        Variant array;
        array.SetValue(VariantKind::Array, bytes.data(), static_cast<uint32_t>(bytes.size()));
        return array;
    }

    std::vector<std::byte> bytes;
};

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

/// Random arrays of few distinct items, some in the old format and some malformed. Two that share a seed agree up to
/// the pick where the second one takes its own course.
class RandomArrays {
public:
    RandomArrays(uint32_t seed, uint32_t ownCourseAt, uint32_t ownSeed)
        : mRandom(seed), mOwnCourseAt(ownCourseAt), mOwnSeed(ownSeed) {}

    Variant Next() { return Items(3).ToArray(); }

private:
    uint32_t Pick(uint32_t count) {
        if (++mPicks == mOwnCourseAt)
            mRandom.seed(mOwnSeed);
        return mRandom() % count;
    }

    Records Items(int depth) {
        Records records;
        for (uint32_t count = Pick(4); count > 0; --count)
            AddItem(records, depth);
        if (Pick(8) == 0)
            records.AddBytes("\x01\x02");
        return records;
    }

    void AddItem(Records& records, int depth) {
        const int32_t oldInt32 = static_cast<int32_t>(Pick(2));
        switch (Pick(depth > 0 ? 10 : 9)) {
        case 0:
            records.Add(Variant(static_cast<int32_t>(Pick(2))));
            break;
        case 1:
            records.Add(Variant(Pick(2)));
            break;
        case 2:
            records.Add(Variant(Pick(2) ? -0.0f : 0.0f));
            break;
        case 3:
            records.Add(Variant(NAN));
            break;
        case 4:
            records.Add(Text(Pick(2) ? "a" : "b"));
            break;
        case 5:
            records.Add(Bytes(Pick(2) ? "a" : "b"));
            break;
        case 6:
            records.Add(Variant());
            break;
        case 7:
            records.Add(kOldFormat, kOldInt32, std::as_bytes(std::span(&oldInt32, 1)));
            break;
        case 8:
            // An Int32 of three bytes, which cannot be decoded.
            records.Add(kCurrentFormat, kCurrentInt32, std::as_bytes(std::span("abc", 3)));
            break;
        default: {
            const bool oldFormat = Pick(4) == 0;
            records.Add(oldFormat ? kOldFormat : kCurrentFormat, oldFormat ? kOldArray : kCurrentArray,
                        Items(depth - 1).bytes);
        }
        }
    }

    std::mt19937 mRandom;
    uint32_t mPicks = 0;
    const uint32_t mOwnCourseAt;
    const uint32_t mOwnSeed;
};

/// The order of arrays as defined: all items decoded, and the first pair that is not equal deciding.
bool IsLessByDefinition(const Variant& a, const Variant& b) {
    if (!a.IsArray() || !b.IsArray())
        return IsVariantLess(a, b);
    Array<Variant> left;
    Array<Variant> right;
    a.GetArray(left);
    b.GetArray(right);
    const auto [leftItem, rightItem] = std::ranges::mismatch(left, right);
    if (leftItem == left.end() || rightItem == right.end())
        return left.GetCount() < right.GetCount();
    return IsLessByDefinition(*leftItem, *rightItem);
}

TEST(VariantOrder, ArraysCompareInPlaceAsTheirDecodedItemsWould) {
    std::mt19937 seeds(11);
    for (int pair = 0; pair < 3000; ++pair) {
        const uint32_t seed = seeds();
        const Variant a = RandomArrays(seed, 0, 0).Next();
        const Variant b = RandomArrays(seed, 1 + seeds() % 40, seeds()).Next();
        ASSERT_EQ(IsVariantLess(a, b), IsLessByDefinition(a, b)) << pair;
        ASSERT_EQ(IsVariantLess(b, a), IsLessByDefinition(b, a)) << pair;
    }
}

TEST(VariantOrder, KeysNestedBeyondAnyStackCompareInLinearWork) {
    EXPECT_EQ(MakeNestedArray(3, Variant(1)), List({List({List({Variant(1)})})}));
    constexpr uint32_t kDepth = 200'000;
    const Variant one = MakeNestedArray(kDepth, Variant(1));
    const Variant two = MakeNestedArray(kDepth, Variant(2));
    EXPECT_TRUE(IsVariantLess(one, two));
    EXPECT_FALSE(IsVariantLess(two, one));
    EXPECT_FALSE(IsVariantLess(one, Variant(one)));
    EXPECT_TRUE(IsVariantLess(MakeNestedArray(kDepth, List({})), one));
}

/// The keyed list as defined: every entry read, the change made, and every entry written anew.
struct DefinedList {
    static bool IsLess(const ParamDescriptor& a, const ParamDescriptor& b) {
        return a.id != b.id ? static_cast<uint32_t>(a.id) < static_cast<uint32_t>(b.id) : IsVariantLess(a.key, b.key);
    }

    /// Stops at the first entry that cannot be read.
    static Result Unpack(const Variant& list, std::vector<ParamValue>& entries) {
        Array<Variant> records;
        list.GetArray(records);
        for (const Variant& entry : records) {
            Array<Variant> items;
            entry.GetArray(items);
            if (items.GetCount() != 3)
                return kMalformedEntry;
            entries.push_back({{items[1].ToInt32(), items[2]}, items[0]});
        }
        return kOk;
    }

    static void Pack(const std::vector<ParamValue>& entries, Variant& list) {
        ParamValues packed;
        if (!entries.empty())
            packed.Set(entries);
        list = packed;
    }

    static Result Find(const Variant& list, const ParamDescriptor& descriptor, Variant& value) {
        std::vector<ParamValue> entries;
        const Result result = Unpack(list, entries);
        const auto match = std::ranges::find(entries, descriptor, &ParamValue::descriptor);
        value = match != entries.end() ? match->value : Variant();
        return match != entries.end() ? kOk : Failed(result) ? result : kNothingToDo;
    }

    static Result Set(Variant& list, const ParamDescriptor& descriptor, const Variant& value) {
        std::vector<ParamValue> entries;
        if (const Result result = Unpack(list, entries); Failed(result))
            return result;
        if (const auto match = std::ranges::find(entries, descriptor, &ParamValue::descriptor);
            match != entries.end()) {
            if (match->value == value)
                return kNothingToDo;
            match->value = value;
        } else {
            const auto place = std::ranges::find_if_not(
                entries, [&](const ParamValue& each) { return IsLess(each.descriptor, descriptor); });
            entries.insert(place, {descriptor, value});
        }
        Pack(entries, list);
        return kOk;
    }

    static Result Remove(Variant& list, const ParamDescriptor& descriptor) {
        std::vector<ParamValue> entries;
        if (const Result result = Unpack(list, entries); Failed(result))
            return result;
        for (size_t index = entries.size(); index-- > 0;) {
            if (entries[index].descriptor == descriptor) {
                entries.erase(entries.begin() + static_cast<ptrdiff_t>(index));
                Pack(entries, list);
                return kOk;
            }
        }
        return kNothingToDo;
    }
};

TEST(KeyedList, InPlaceChangesLeaveWhatRewritingTheWholeListWould) {
    std::mt19937 random(12);
    const auto pick = [&](uint32_t count) { return random() % count; };
    const Variant keys[] = {Variant(0),    Variant(1),   Variant(2),
                            Variant(1u),   Text("k"),    Variant(-0.0f),
                            Variant(0.0f), Variant(NAN), List({Variant(1), Text("k")})};
    const Variant values[] = {Variant(0), Variant(1), Text("x"), Variant(NAN), List({})};
    const auto randomList = [&] {
        Records list;
        for (uint32_t count = pick(6); count > 0; --count) {
            Records entry;
            entry.Add(values[pick(std::size(values))]);
            const int32_t id = 5 + static_cast<int32_t>(pick(2));
            switch (pick(8)) {
            case 0:
                entry.Add(Variant(static_cast<uint32_t>(id)));
                break;
            case 1:
                entry.Add(kOldFormat, kOldInt32, std::as_bytes(std::span(&id, 1)));
                break;
            default:
                entry.Add(Variant(id));
            }
            if (pick(12) > 0)
                entry.Add(keys[pick(std::size(keys))]);
            if (pick(12) == 0)
                entry.AddBytes("\x07");
            list.Add(kCurrentFormat, kCurrentArray, entry.bytes);
        }
        if (pick(12) == 0)
            list.AddBytes("\x01\x02\x03");
        return list.ToArray();
    };

    for (int step = 0; step < 4000; ++step) {
        Variant list = pick(10) == 0 ? Text("plain") : randomList();
        for (int change = 0; change < 4; ++change) {
            const ParamDescriptor descriptor(5 + static_cast<int32_t>(pick(2)), keys[pick(std::size(keys))]);
            const Variant value = values[pick(std::size(values))];
            Variant expected = list;
            Variant found;
            Variant foundAsDefined;
            switch (pick(3)) {
            case 0:
                ASSERT_EQ(KeyedList::SetEntry(list, descriptor, value), DefinedList::Set(expected, descriptor, value));
                break;
            case 1:
                ASSERT_EQ(KeyedList::RemoveEntry(list, descriptor), DefinedList::Remove(expected, descriptor));
                break;
            default:
                ASSERT_EQ(KeyedList::FindEntry(list, descriptor, found),
                          DefinedList::Find(expected, descriptor, foundAsDefined));
                ASSERT_EQ(found.GetKind(), foundAsDefined.GetKind());
                ASSERT_TRUE(found == foundAsDefined || found.ToDouble() != found.ToDouble()) << step;
            }
            ASSERT_EQ(list.GetKind(), expected.GetKind()) << step;
            uint32_t size = 0;
            uint32_t expectedSize = 0;
            const void* const bytes = list.GetData(size);
            const void* const expectedBytes = expected.GetData(expectedSize);
            ASSERT_EQ(size, expectedSize) << step;
            ASSERT_TRUE(size == 0 || std::memcmp(bytes, expectedBytes, size) == 0) << step;
        }
    }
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

    Result OnSlotChanged(uint32_t index, const SlotView& slot) override {
        changes.push_back({ParamDescriptor(static_cast<int32_t>(index)), slot.Get()});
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

TEST(ParamCache, APathBeyondTheLimitIsRefusedAsAnUnusableKey) {
    const auto pathOf = [](uint32_t length) {
        std::vector<Variant> keys;
        for (uint32_t key = 0; key < length; ++key)
            keys.emplace_back(key);
        Variant path;
        path.SetArray(keys);
        return path;
    };
    const ParamDescriptor longest(3, pathOf(LParamCache::kMaxPathLength));
    const ParamDescriptor tooLong(3, pathOf(LParamCache::kMaxPathLength + 1));
    LWatchedCache cache;
    EXPECT_EQ(cache.SetValue(longest, Text("longest"), true), kOk);
    EXPECT_EQ(cache.SetValue(tooLong, Text("too long"), true), LParamCache::kRefused);

    Variant value;
    EXPECT_EQ(cache.GetValue(tooLong, value), LParamCache::kRefused);
    EXPECT_EQ(cache.GetValue(longest, value), kOk);
    EXPECT_EQ(value, Text("longest"));
    EXPECT_EQ(cache.changes.size(), 1u);
}

TEST(ParamCache, AValueThatNeverReadsBackEqualChangesTheSlotEachTimeThroughOneKeyOrAPath) {
    // NaN is not equal to itself, a reference reads back as a copy of its bytes, and an empty block as the empty value.
    static constexpr std::string_view kBlock = "block";
    const Variant values[] = {Variant(NAN), ReferenceTo(kBlock), Bytes("")};
    const Variant keys[] = {Variant(1), List({Variant(1), Variant(2)})};
    // An empty slot takes the sorted form, and a block as long as a number keeps a list of numbers packed.
    const Variant slots[] = {Variant(), List({ParamValues::MakeEntry(5, Bytes("8 bytes."), Variant(0))})};
    for (const Variant& slot : slots) {
        for (const Variant& value : values) {
            for (const Variant& key : keys) {
                SCOPED_TRACE(::testing::Message() << "value " << &value - values << ", " << key.GetArrayCount()
                                                  << " keys, slot " << &slot - slots);
                LWatchedCache cache;
                cache.SetValue({5, {}}, slot, false);
                EXPECT_EQ(cache.SetValue({5, key}, value, true), kOk);
                EXPECT_EQ(cache.SetValue({5, key}, value, true), kOk);
                EXPECT_EQ(cache.changes.size(), 2u);
            }
        }
    }
}

/// The steps of a path: the items of an array, or else the key itself.
std::vector<Variant> PathOf(const Variant& key) {
    Array<Variant> items;
    if (Failed(key.GetArray(items)))
        return {key};
    return {items.begin(), items.end()};
}

/// The cache as defined: a slot that holds no keyed list counts as an empty one, each level of a path is found in the
/// one above, and once the last level has changed, each list is written into the one above, up to the slot, and the
/// write has changed the slot, whether the levels above come out the same or not.
struct DefinedCache {
    /// The list of each level, from the slot's down to the one that holds the last key.
    static std::vector<Variant> LevelsOf(const Variant& slot, const ParamDescriptor& descriptor) {
        const std::vector<Variant> path = PathOf(descriptor.key);
        std::vector<Variant> levels{KeyedList::IsWellFormed(slot) ? slot : Variant()};
        for (size_t level = 1; level < path.size(); ++level) {
            Variant below;
            DefinedList::Find(levels.back(), {descriptor.id, path[level - 1]}, below);
            levels.push_back(below);
        }
        return levels;
    }

    static Result Read(const Variant& slot, const ParamDescriptor& descriptor, Variant& value) {
        if (!KeyedList::IsWellFormed(slot))
            return LParamCache::kRefused;
        const ParamDescriptor last(descriptor.id, PathOf(descriptor.key).back());
        return DefinedList::Find(LevelsOf(slot, descriptor).back(), last, value);
    }

    static Result WriteWhole(Variant& slot, const Variant& value) {
        if (slot == value)
            return kNothingToDo;
        slot = value;
        return kOk;
    }

    static Result Write(Variant& slot, const ParamDescriptor& descriptor, const Variant& value) {
        const std::vector<Variant> path = PathOf(descriptor.key);
        std::vector<Variant> levels = LevelsOf(slot, descriptor);
        const ParamDescriptor last(descriptor.id, path.back());
        Result result =
            value.IsEmpty() ? DefinedList::Remove(levels.back(), last) : DefinedList::Set(levels.back(), last, value);
        for (size_t level = path.size() - 1; level > 0 && result == kOk; --level) {
            if (const Result above =
                    DefinedList::Set(levels[level - 1], {descriptor.id, path[level - 1]}, levels[level]);
                Failed(above))
                result = above;
        }
        if (result == kOk)
            slot = levels.front();
        return Failed(result) ? LParamCache::kRefused : result;
    }
};

bool AreSameBytes(const Variant& a, const Variant& b) {
    uint32_t sizeA = 0;
    uint32_t sizeB = 0;
    const void* const bytesA = a.GetData(sizeA);
    const void* const bytesB = b.GetData(sizeB);
    return a.GetKind() == b.GetKind() && sizeA == sizeB && (sizeA == 0 || std::memcmp(bytesA, bytesB, sizeA) == 0);
}

/// A cache of one slot whose hook reads the slot only when it is told to.
struct LSamplingCache : LParamCache {
    LSamplingCache() : LParamCache(1) {}

    Result OnSlotChanged(uint32_t /*index*/, const SlotView& slot) override {
        ++changes;
        if (readsSlot)
            heard = slot.Get();
        return kOk;
    }

    Variant Slot() const {
        Variant value;
        GetValue(ParamDescriptor(0), value);
        return value;
    }

    uint32_t changes = 0;
    bool readsSlot = false;
    Variant heard;
};

/// The keys at the top of a slot's list.
enum class TopKeys {
    /// 32-bit integers.
    OneKind,
    /// Integers of several kinds, which are ordered alike when their values are equal, and texts shorter and longer
    /// than the bytes of a number, which are ordered before and after all numbers.
    SeveralKinds,
};

/// Random writes, reads and whole slots, most of them such as a device sends, each checked against the definition.
class RandomSlotTraffic {
public:
    explicit RandomSlotTraffic(uint32_t seed, TopKeys topKeys = TopKeys::OneKind) : mRandom(seed), mTopKeys(topKeys) {}

    /// Says at which step the cache first answered otherwise.
    ::testing::AssertionResult Run(int steps) {
        for (int step = 0; step < steps; ++step) {
            if (!Step())
                return ::testing::AssertionFailure() << "at step " << step;
        }
        return ::testing::AssertionSuccess();
    }

    /// The most entries that the slot held.
    uint32_t GetLongest() const { return mLongest; }

private:
    // Keys of one kind in a range wide enough that a list spans many chunks, and now and then a key of another kind or
    // a path through a nested list.
    static constexpr uint32_t kKeyRange = 200;
    static constexpr uint32_t kNestedKeyRange = 4;
    /// One in so many keys is of another kind, entries of a whole list have a foreign id, and values are huge.
    static constexpr uint32_t kOtherKindOneIn = 40;
    static constexpr uint32_t kForeignIdOneIn = 40;
    static constexpr uint32_t kHugeValueOneIn = 50;
    /// A step is one of so many choices; the first few change or compare the whole slot, the rest go through a key.
    static constexpr uint32_t kStepChoices = 100;

    uint32_t Pick(uint32_t count) { return mRandom() % count; }

    Variant TopKey(uint32_t number) {
        if (mTopKeys == TopKeys::OneKind)
            return Variant(static_cast<int32_t>(number));
        char text[] = "key-of-000";
        std::ranges::copy(std::to_string(1000 + number).substr(1), std::end(text) - 4);
        switch (Pick(6)) {
        case 0:
            return Variant(static_cast<uint8_t>(number));
        case 1:
            return Variant(static_cast<int64_t>(number));
        case 2:
            return Variant(number % 2 == 1);
        case 3:
            return Text(text + Pick(2) * 7);
        default:
            return Variant(static_cast<int32_t>(number));
        }
    }

    Variant RandomKey() {
        // Keys that no sorted list takes along with some of the others: NaN, a fraction with 64-bit integers, bytes
        // with texts, 64-bit integers of both signs, and blocks as long as a number with numbers.
        const Variant others[] = {Variant(1u),  Text("a"),   Text("b"),       Variant(0.5),        Bytes(""),
                                  Variant(NAN), Variant(2u), Text("seven77"), Variant(uint64_t{3})};
        if (Pick(kOtherKindOneIn) == 0)
            return others[Pick(std::size(others))];
        const Variant top = TopKey(Pick(kKeyRange));
        if (Pick(8) > 0)
            return Pick(2) ? top : List({top});
        return List({top, Variant(static_cast<int32_t>(Pick(kNestedKeyRange)))});
    }

    Variant RandomValue() {
        // A text that fills a chunk with few entries, and now and then a block larger than any chunk.
        static const std::string kLong(2000, 'l');
        static const std::string kHuge(20000, 'h');
        const Variant values[] = {Variant(),  Variant(0),          Variant(1),        Text("x"),
                                  Bytes(""),  Variant(NAN),        Variant(-0.0f),    Variant(0.0f),
                                  Variant(2), Text(kLong.c_str()), List({Variant(0)})};
        return Pick(kHugeValueOneIn) == 0 ? Bytes(kHuge) : values[Pick(std::size(values))];
    }

    /// A list whole: sorted, shuffled, with a foreign id, or no list at all.
    Variant RandomSlot() {
        std::vector<ParamValue> entries;
        const uint32_t count = Pick(kKeyRange / 2);
        const uint32_t stride = 1 + Pick(3);
        for (uint32_t key = Pick(3); entries.size() < count && key < kKeyRange; key += stride) {
            const Variant value = RandomValue();
            if (!value.IsEmpty())
                entries.push_back({{Pick(kForeignIdOneIn) == 0 ? 1 : 0, TopKey(key)}, value});
        }
        if (Pick(4) == 0)
            std::ranges::shuffle(entries, mRandom);
        Variant list;
        if (mTopKeys == TopKeys::OneKind || Pick(4) == 0) {
            DefinedList::Pack(entries, list);
        } else {
            // In the order that writing them one by one gives.
            for (const ParamValue& entry : entries)
                DefinedList::Set(list, entry.descriptor, entry.value);
        }
        const Variant others[] = {Text("plain"), List({Variant(0)}), Variant(), List({})};
        return Pick(5) > 0 ? list : others[Pick(std::size(others))];
    }

    bool Step() {
        switch (Pick(kStepChoices)) {
        case 0:
            return SetWhole(RandomSlot());
        case 1:
            return SetWhole(mExpected);
        case 2:
            return SetWhole(Lengthened(mExpected));
        case 3:
            return AreSameBytes(mCache.Slot(), mExpected);
        default:
            break;
        }
        const ParamDescriptor descriptor(0, RandomKey());
        if (Pick(4) == 0) {
            Variant value;
            Variant definedValue;
            const Result defined = DefinedCache::Read(mExpected, descriptor, definedValue);
            return mCache.GetValue(descriptor, value) == defined && AreSameBytes(value, definedValue);
        }
        const Variant value = RandomValue();
        const Result defined = DefinedCache::Write(mExpected, descriptor, value);
        mLongest = std::max(mLongest, mExpected.GetArrayCount());
        const uint32_t changes = mCache.changes;
        // A hook that does not read the slot leaves it unpacked.
        mCache.readsSlot = Pick(2) == 0;
        mCache.heard.Clear();
        if (mCache.SetValue(descriptor, value, true) != defined)
            return false;
        const bool isHeard = mCache.changes == changes + (defined == kOk ? 1 : 0);
        const bool sawSlot = defined != kOk || !mCache.readsSlot || AreSameBytes(mCache.heard, mExpected);
        return isHeard && sawSlot && (Pick(10) > 0 || AreSameBytes(mCache.Slot(), mExpected));
    }

    /// The list with one more entry behind all others.
    static Variant Lengthened(const Variant& list) {
        ParamValues lengthened(list);
        lengthened.Add(0, Variant(static_cast<int32_t>(kKeyRange)), Variant(0));
        return lengthened;
    }

    bool SetWhole(const Variant& value) {
        const Result defined = value == mExpected ? kNothingToDo : kOk;
        if (defined == kOk)
            mExpected = value;
        return mCache.SetValue({0, {}}, value, false) == defined && AreSameBytes(mCache.Slot(), mExpected);
    }

    std::mt19937 mRandom;
    TopKeys mTopKeys;
    LSamplingCache mCache;
    Variant mExpected;
    uint32_t mLongest = 0;
};

TEST(ParamCache, WritesAndReadsThroughKeysGiveWhatTheListOperationsWould) {
    // Enough steps to grow lists of hundreds of entries in many chunks, and to empty them again.
    constexpr int kSteps = 6'000;
    for (const TopKeys topKeys : {TopKeys::OneKind, TopKeys::SeveralKinds}) {
        RandomSlotTraffic traffic(13, topKeys);
        EXPECT_TRUE(traffic.Run(kSteps)) << static_cast<int>(topKeys);
        EXPECT_GT(traffic.GetLongest(), 100u);
    }
}

TEST(SortedList, TakesWritesOfKeysOfSeveralKindsAsTheListOperationsWould) {
    // Entries large enough that the list spans many chunks; numbers equal in value under keys of different kinds, zero
    // of both signs, and texts shorter and longer than a number's bytes.
    static const std::string kValueText(600, 'v');
    std::optional<KeyedList::SortedList> sorted =
        KeyedList::SortedList::Learn(List({ParamValues::MakeEntry(0, Variant(0), Variant(0))}));
    ASSERT_TRUE(sorted);
    Variant expected = List({ParamValues::MakeEntry(0, Variant(0), Variant(0))});
    std::mt19937 random(21);
    for (int step = 0; step < 1500; ++step) {
        const auto number = static_cast<int32_t>(random() % 150);
        const std::string text = std::string(random() % 2 ? 2 : 12, 't') + std::to_string(number);
        const Variant keys[] = {Variant(number), Variant(static_cast<uint8_t>(number)), Text(text.c_str()),
                                Variant(number / 2.0), Variant(-0.0f)};
        const ParamDescriptor descriptor(0, keys[random() % std::size(keys)]);
        const Variant value = random() % 4 ? Text(kValueText.c_str()) : Variant(step);
        if (random() % 3 == 0) {
            ASSERT_EQ(sorted->Remove(descriptor), KeyedList::RemoveEntry(expected, descriptor)) << step;
        } else {
            const Result result = KeyedList::SetEntry(expected, descriptor, value);
            // Never a change that only the packed list takes.
            ASSERT_EQ(sorted->Set(descriptor, value), result) << step;
        }
        Variant found;
        Variant expectedFound;
        ASSERT_EQ(sorted->Find(descriptor, found), KeyedList::FindEntry(expected, descriptor, expectedFound)) << step;
        ASSERT_EQ(found, expectedFound) << step;
        if (step % 50 == 0) {
            Variant packed;
            ASSERT_EQ(sorted->Pack(packed), kOk);
            ASSERT_TRUE(AreSameBytes(packed, expected)) << step;
            ASSERT_TRUE(KeyedList::SortedList::Learn(packed)) << step;
        }
    }
    EXPECT_GT(expected.GetArrayCount(), 100u);
}

TEST(ParamCache, KeysWhoseKindsOrderIncoherentlyStayInTheOrderOfTheListOperations) {
    // In each, the last key is not greater than the first entry and greater than the second, so that only a walk from
    // the front finds where the list operations put it: a number and a block of as many bytes, which compare as bytes;
    // 64-bit integers of both signs, which compare as fractions; a text and bytes, whose bytes compare otherwise; a
    // 64-bit integer and a fraction, which compare as integers; and NaN, which is ordered like every number.
    constexpr uint64_t kLarge = uint64_t{1} << 60;
    const std::vector<Variant> writes[] = {
        {Variant(1), Variant(256), Bytes(std::string_view("\x00\x80\x00\x00\x00\x00\x00\x00", 8))},
        {Variant(kLarge), Variant(static_cast<int64_t>(kLarge)), Variant(kLarge + 1)},
        {Text("\x01"), Text("\xFF"), Bytes(std::string_view("\x80\x00", 2))},
        {Variant(1), Variant(int64_t{1}), Variant(1.25)},
        {Variant(1), Variant(NAN), Variant(2)},
    };
    for (const std::vector<Variant>& keys : writes) {
        LParamCache cache(1);
        Variant expected;
        for (const Variant& key : keys) {
            ASSERT_EQ(cache.SetValue({0, key}, Variant(1), false), kOk);
            KeyedList::SetEntry(expected, {0, key}, Variant(1));
        }
        Variant slot;
        cache.GetValue(ParamDescriptor(0), slot);
        EXPECT_TRUE(AreSameBytes(slot, expected)) << &keys - writes;
    }
}

/// What a slot reads, whole and through each of a set of keys.
struct SlotReads {
    struct Read {
        bool operator==(const Read& other) const { return result == other.result && AreSameBytes(value, other.value); }

        Result result;
        Variant value;
    };

    bool operator==(const SlotReads& other) const { return AreSameBytes(whole, other.whole) && keyed == other.keyed; }

    Variant whole;
    std::vector<Read> keyed;
};

SlotReads ReadsOf(const LParamCache& cache, const std::vector<Variant>& keys) {
    SlotReads reads;
    cache.GetValue(ParamDescriptor(0), reads.whole);
    for (const Variant& key : keys) {
        Variant value;
        const Result result = cache.GetValue({0, key}, value);
        reads.keyed.push_back({result, value});
    }
    return reads;
}

/// What the slot reads as defined. The top list is unpacked once, since the keys are many.
SlotReads DefinedReadsOf(const Variant& slot, const std::vector<Variant>& keys) {
    SlotReads reads{slot, {}};
    std::vector<ParamValue> top;
    const bool isWellFormed = KeyedList::IsWellFormed(slot) && Succeeded(DefinedList::Unpack(slot, top));
    for (const Variant& key : keys) {
        const std::vector<Variant> path = PathOf(key);
        const ParamDescriptor first(0, path.front());
        const auto match = std::ranges::find(top, first, &ParamValue::descriptor);
        Variant value = match != top.end() ? match->value : Variant();
        Result result = match != top.end() ? kOk : kNothingToDo;
        for (size_t level = 1; level < path.size(); ++level) {
            const Variant list = value;
            result = DefinedList::Find(list, {0, path[level]}, value);
        }
        reads.keyed.push_back({isWellFormed ? result : LParamCache::kRefused, isWellFormed ? value : Variant()});
    }
    return reads;
}

/// A text key of three digits, which orders as its number does. A text key takes room of its own wherever it is
/// decoded or copied.
Variant TextKey(int number) {
    char digits[] = "000";
    for (char* digit = std::end(digits) - 1; digit-- > digits; number /= 10)
        *digit = static_cast<char>('0' + number % 10);
    return Text(digits);
}

/// A list of two entries, the first with its id in the old format, which only the packed form takes and which its
/// first change writes anew.
Variant OldFormatList() {
    constexpr int32_t kSlotID = 0;
    Records old;
    old.Add(Text("old")).Add(kOldFormat, kOldInt32, std::as_bytes(std::span(&kSlotID, 1))).Add(TextKey(7));
    Records list;
    list.Add(kCurrentFormat, kCurrentArray, old.bytes).Add(ParamValues::MakeEntry(kSlotID, TextKey(9), Variant(9)));
    return list.ToArray();
}

/// Writes that change the chunks of the sorted form in every way: keys in ascending order split the last chunk at its
/// back, keys in descending order below them the first chunk at its front; values grow in the middle, one outgrows any
/// chunk, paths of two keys make and change lists below the top, removals shrink chunks until they join and vanish, a
/// number joins the texts, with others equal in value, bytes send the list to the packed form, and whole lists replace
/// it.
std::vector<ParamValue> WritesThroughEveryChunkChange() {
    // Entries of about 850 bytes, so that a chunk holds about twenty of them.
    static const std::string kEntryText(800, 'e');
    static const std::string kLongText(4000, 'l');
    static const std::string kHugeText(20000, 'h');
    const auto write = [](Variant key, const std::string& text) { return ParamValue{{0, key}, Text(text.c_str())}; };
    std::vector<ParamValue> writes;
    for (int key = 20; key < 60; ++key)
        writes.push_back(write(TextKey(key), kEntryText));
    for (int key = 19; key >= 0; --key)
        writes.push_back(write(TextKey(key), kEntryText));
    for (int key = 30; key < 34; ++key)
        writes.push_back(write(TextKey(key), kLongText));
    writes.push_back(write(TextKey(10), kHugeText));
    const std::pair<Variant, const std::string*> below[] = {
        {Text("below"), &kEntryText}, {Variant(1), &kEntryText}, {Text("below"), &kLongText}};
    for (const auto& [key, text] : below) {
        for (int above = 40; above < 44; ++above)
            writes.push_back(write(List({TextKey(above), key}), *text));
    }
    writes.push_back({{0, List({TextKey(40), Variant(1)})}, Variant()});
    for (int key = 0; key < 60; key += 3)
        writes.push_back({{0, TextKey(key)}, Variant(key)});
    for (int key = 0; key < 60; ++key) {
        if (key % 5 != 0)
            writes.push_back({{0, TextKey(key)}, Variant()});
    }
    writes.push_back(write(Variant(1), kEntryText));
    writes.push_back(write(Variant(uint8_t{1}), kEntryText));
    writes.push_back(write(Variant(true), kLongText));
    writes.push_back({{0, Variant(uint8_t{1})}, Variant()});
    writes.push_back(write(Bytes("bytes"), kEntryText));
    writes.push_back({{0, Bytes("bytes")}, Variant()});
    writes.push_back({{0, Variant(1)}, Variant()});
    writes.push_back({{0, TextKey(55)}, Text("sorted again")});
    writes.push_back({ParamDescriptor(0), OldFormatList()});
    writes.push_back({{0, TextKey(8)}, Variant(8)});
    writes.push_back({ParamDescriptor(0), OldFormatList()});
    writes.push_back({{0, TextKey(7)}, Variant()});
    return writes;
}

/// Every key that the writes above read back, and a few that none of them writes.
std::vector<Variant> KeysOf(const std::vector<ParamValue>& writes) {
    std::vector<Variant> keys{TextKey(999), Variant(1000)};
    for (const ParamValue& write : writes) {
        if (!write.descriptor.key.IsEmpty() && std::ranges::find(keys, write.descriptor.key) == keys.end())
            keys.push_back(write.descriptor.key);
    }
    return keys;
}

TEST(ParamCache, AWriteThatRunsOutOfMemoryAnywhereLeavesTheSlotAsItWas) {
    // The allocations of one write are far fewer.
    constexpr uint64_t kMostAllocations = 100'000;
    const std::vector<ParamValue> writes = WritesThroughEveryChunkChange();
    const std::vector<Variant> keys = KeysOf(writes);
    // Memory that stays short, and one allocation that fails among others that do not.
    for (const uint64_t refusedCount : {FailingAllocations::kEveryLater, uint64_t{1}}) {
        SCOPED_TRACE(refusedCount == 1 ? "one refused" : "all refused");
        LParamCache cache(1);
        Variant slot;
        for (const ParamValue& write : writes) {
            const SlotReads before = DefinedReadsOf(slot, keys);
            const Result defined = write.descriptor.key.IsEmpty()
                                       ? DefinedCache::WriteWhole(slot, write.value)
                                       : DefinedCache::Write(slot, write.descriptor, write.value);
            const SlotReads after = DefinedReadsOf(slot, keys);
            SCOPED_TRACE(::testing::Message() << "write " << &write - writes.data());
            // Each run fails from one allocation later, until one meets no failure or the write is made.
            for (uint64_t first = 0; first < kMostAllocations; ++first) {
                Result result = kOk;
                bool hasRefused = false;
                {
                    const FailingAllocations failing(first, refusedCount);
                    result = cache.SetValue(write.descriptor, write.value, false);
                    hasRefused = failing.HasRefused();
                }
                const bool isRefused = result == LParamCache::kRefused && defined != LParamCache::kRefused;
                ASSERT_TRUE(!isRefused || hasRefused) << first;
                ASSERT_EQ(isRefused ? defined : result, defined) << first;
                ASSERT_TRUE(ReadsOf(cache, keys) == (isRefused ? before : after)) << first;
                if (!isRefused)
                    break;
            }
        }
    }
}

TEST(ParamCache, AReadThatRunsOutOfMemoryIsRefusedAndChangesNothing) {
    static const std::string kEntryText(800, 'e');
    ParamValues sortable;
    for (int key = 0; key < 40; ++key)
        sortable.Add(0, TextKey(key),
                     key == 3 ? List({ParamValues::MakeEntry(0, Variant(1), Variant(1))}) : Text(kEntryText.c_str()));
    // A number behind the short texts is sorted as well, and bytes keep the list packed.
    ParamValues ofTwoKinds(sortable);
    ofTwoKinds.Add(0, Variant(1), Variant(1));
    ParamValues unsortable(sortable);
    unsortable.Add(0, Bytes("bytes"), Variant(1));
    const std::vector<Variant> keys{TextKey(7), TextKey(99), List({TextKey(3), Variant(1)}), Variant(1),
                                    Bytes("bytes")};
    for (const Variant& list : {Variant(sortable), Variant(ofTwoKinds), Variant(unsortable)}) {
        const SlotReads defined = DefinedReadsOf(list, keys);
        for (size_t read = 0; read <= keys.size(); ++read) {
            // Behind the keys, the whole slot.
            const ParamDescriptor descriptor(0, read < keys.size() ? keys[read] : Variant());
            const SlotReads::Read expected = read < keys.size() ? defined.keyed[read] : SlotReads::Read{kOk, list};
            SCOPED_TRACE(::testing::Message() << "read " << read << (list == sortable ? " of a sortable list" : ""));
            LParamCache cache(1);
            bool hasRefused = true;
            for (uint64_t first = 0; hasRefused; ++first) {
                // Packed anew, so that each read through a key learns the sorted form again.
                cache.SetValue(ParamDescriptor(0), Variant(), false);
                cache.SetValue(ParamDescriptor(0), list, false);
                Variant value(1);
                Result result = kOk;
                {
                    const FailingAllocations failing(first);
                    result = cache.GetValue(descriptor, value);
                    hasRefused = failing.HasRefused();
                }
                const SlotReads::Read got{result, value};
                ASSERT_TRUE(got == expected || (hasRefused && got == SlotReads::Read{LParamCache::kRefused, {}}))
                    << first;
                ASSERT_TRUE(ReadsOf(cache, keys) == defined) << first;
            }
        }
    }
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
