#include "Tests/Support/Core/RawVariant.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Values/ParamRecords.h"
#include "ornframework/Utilities/Values/VariantEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace Orn::Testing {
namespace {

using namespace std::literals;

template <class Answer, class... Arguments> Answer CallSlot(int slot, Variant& variant, Arguments... arguments) {
    using Operation = Answer(__thiscall*)(Variant*, Arguments...);
    return reinterpret_cast<Operation>(RawOf(variant).table[slot])(&variant, arguments...);
}

std::string Record(uint32_t size, uint32_t format, uint32_t kind, std::string_view payload = {}) {
    const uint32_t header[] = {size, format, kind};
    return std::string(reinterpret_cast<const char*>(header), sizeof header).append(payload);
}

std::string DataOf(const Variant& variant) {
    uint32_t size = 0;
    const auto* const data = static_cast<const char*>(variant.GetData(size));
    return std::string(std::string_view(data, size));
}

/// Its block ends where readable memory ends.
class GuardedVariant : public Variant {
public:
    GuardedVariant() { VirtualAlloc(mPages, kPageSize, MEM_COMMIT, PAGE_READWRITE); }
    GuardedVariant(const GuardedVariant&) = delete;
    ~GuardedVariant() {
        Clear();
        VirtualFree(mPages, 0, MEM_RELEASE);
    }

    void Set(VariantKind kind, std::string_view bytes) {
        SetValue(kind, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }

private:
    static constexpr size_t kPageSize = 4096;

    void* AllocateStorage(uint32_t size) override { return mPages + kPageSize - size; }
    void FreeStorage(void*) override {}

    char* mPages = static_cast<char*>(VirtualAlloc(nullptr, 2 * kPageSize, MEM_RESERVE, PAGE_NOACCESS));
};

std::vector<Variant> OneOfEachKind() {
    return {Variant(),
            Variant(true),
            Variant(int8_t{-1}),
            Variant(uint8_t{255}),
            Variant(int16_t{-1}),
            Variant(uint16_t{1}),
            Variant(int32_t{-1}),
            Variant(uint32_t{1}),
            Variant(1.0f),
            Variant(1.0),
            Variant(int64_t{-1}),
            Variant(UINT64_MAX),
            Variant::FromBytes("ab", 3),
            Variant::FromString("ab"),
            Variant::FromArray({}),
            Variant::FromArray({Variant(1), Variant::FromArray({Variant::FromString("")})})};
}

TEST(Variant, HasTheFieldsAndTheTableThatTheClientLibraryUses) {
    const RawVariant raw = RawOf(Variant(int16_t{-2}));
    EXPECT_EQ(std::tuple(raw.value, raw.byteSize, raw.kind), std::tuple(0xFFFEu, 0u, 4u));

    // Each conversion slot must give the one answer that tells it from its neighbours.
    Variant number(int64_t{0x1122334455667788});
    EXPECT_EQ(CallSlot<bool>(1, number), true);
    EXPECT_EQ(CallSlot<int8_t>(2, number), static_cast<int8_t>(0x88));
    EXPECT_EQ(CallSlot<int16_t>(3, number), 0x7788);
    EXPECT_EQ(CallSlot<int32_t>(4, number), 0x55667788);
    EXPECT_EQ(CallSlot<int64_t>(5, number), 0x1122334455667788);
    EXPECT_EQ(CallSlot<uint8_t>(6, number), 0x88);
    Variant minusOne(int8_t{-1});
    EXPECT_EQ(CallSlot<uint16_t>(7, minusOne), 0xFF);
    Variant large(3e9);
    EXPECT_EQ(CallSlot<uint32_t>(8, large), 3000000000u);
    Variant huge(1e19);
    EXPECT_EQ(CallSlot<uint64_t>(9, huge), 10000000000000000000u);
    EXPECT_EQ(CallSlot<float>(10, large), 3e9f);
    EXPECT_EQ(CallSlot<double>(11, large), 3e9);

    uint32_t size = 0;
    Variant array = Variant::FromArray({number});
    EXPECT_NE(CallSlot<const void*>(12, array, &size), nullptr);
    EXPECT_EQ(size, 20u);
    EXPECT_EQ(CallSlot<const void*>(13, array, &size), nullptr);
    EXPECT_EQ(size, 0u);

    VariantEx text = Variant::FromString("42");
    EXPECT_EQ(CallSlot<int32_t>(4, text), 42);
    EXPECT_STREQ(CallSlot<const char*>(14, text), "42");

    for (Variant* const owner : {static_cast<Variant*>(new ParamValues), static_cast<Variant*>(new VariantEx)}) {
        void* const block = CallSlot<void*>(15, *owner, 64u);
        std::memset(block, 0, 64);
        CallSlot<void>(16, *owner, block);
        owner->SetString("freed with its owner");
        EXPECT_EQ(CallSlot<void*>(0, *owner, 1u), owner);
    }
}

TEST(Variant, ConvertsEachKindToNumbers) {
    struct Case {
        Variant value;
        bool truth;
        int8_t int8;
        uint16_t uint16;
        int32_t int32;
        int64_t int64;
        double real;
    };
    const Case cases[] = {
        {Variant(), false, 0, 0, 0, 0, 0},
        {Variant(true), true, 1, 1, 1, 1, 1},
        {Variant(int8_t{-1}), true, -1, 255, -1, -1, -1},
        {Variant(uint8_t{255}), true, -1, 255, 255, 255, 255},
        {Variant(int16_t{-256}), true, 0, 0xFF00, -256, -256, -256},
        {Variant(-1), true, -1, 0xFFFF, -1, -1, -1},
        {Variant(UINT32_MAX), true, -1, 0xFFFF, -1, 0xFFFFFFFF, 4294967295.0},
        {Variant(2.5f), true, 3, 3, 3, 3, 2.5},
        {Variant(-2.5), true, -3, 0xFFFD, -3, -3, -2.5},
        {Variant(-0.0), false, 0, 0, 0, 0, 0},
        // For 64 bits the half is added in single precision.
        {Variant(8388609.0f), true, 1, 1, 8388609, 8388610, 8388609},
        {Variant(uint64_t{1} << 63), true, 0, 0, 0, INT64_MIN, 9223372036854775808.0},
        {Variant::FromBytes("\0\1\0\0\1\0\0\0\7", 9), true, 0, 256, 256, 0x100000100, 4294967552.0},
        {ReferenceTo("\2\7\7\7\7\7\7\7"sv.substr(0, 1)), true, 2, 2, 2, 2, 2},
        {Variant::FromString("789"), true, 3, 3, 3, 3, 3},
        {Variant::FromString(""), false, 0, 0, 0, 0, 0},
        {Variant::FromArray({Variant(1)}), true, 0, 0, 0, 0, 0},
        {Variant::FromArray({}), false, 0, 0, 0, 0, 0},
    };
    for (const auto& [value, truth, int8, uint16, int32, int64, real] : cases) {
        SCOPED_TRACE(VariantEx(value).ToString());
        EXPECT_EQ(std::tuple(value.ToBool(), value.ToInt8(), value.ToUInt16(), value.ToInt32(), value.ToInt64(),
                             value.ToDouble()),
                  std::tuple(truth, int8, uint16, int32, int64, real));
    }
}

TEST(Variant, IsEqualOnlyToTheSameKindAndValue) {
    const std::vector<Variant> values = OneOfEachKind();
    for (const Variant& left : values) {
        for (const Variant& right : values)
            EXPECT_EQ(VariantEx(left) == right, &left == &right);
    }
    EXPECT_FALSE(Variant(std::nan("")) == Variant(std::nan("")));
    const std::string block = "ab";
    EXPECT_TRUE(ReferenceTo(block) == ReferenceTo(block));
    EXPECT_FALSE(ReferenceTo(block) == ReferenceTo("ab"));
}

TEST(Variant, PacksItemsAsRecordsAndUnpacksThem) {
    EXPECT_EQ(
        DataOf(Variant::FromArray({Variant(0x0102), Variant(), Variant::FromString("a"), Variant::FromArray({})})),
        Record(16, 1, 6, "\2\1\0\0"sv) + Record(12, 1, 0) + Record(14, 1, 15, "a\0"sv) + Record(12, 1, 16));

    const std::vector<Variant> values = OneOfEachKind();
    Variant array;
    array.SetArray(values);
    Array<VariantEx> items;
    EXPECT_EQ(array.GetArray(items), kOk);
    EXPECT_TRUE(std::equal(values.begin(), values.end(), items.begin(), items.end()));
    Variant item;
    EXPECT_EQ(item.SetArrayFromVariantEx(items), VariantKind::Array);
    EXPECT_EQ(item, array);

    EXPECT_EQ(array.GetArrayItem(items.GetCount(), item), Variant::kNoSuchItem);
    EXPECT_TRUE(item.IsEmpty());
    EXPECT_EQ(Variant(1).GetArray(items), kInvalidArgument);
    EXPECT_TRUE(items.IsEmpty());
    EXPECT_EQ(Variant().GetArray(items), kOk);
}

TEST(Variant, DecodesSoundRecordsAndRefusesTheRest) {
    const Variant untouched = Variant::FromString("untouched");
    const std::tuple<std::string, Result, Variant> cases[] = {
        {Record(16, 0, 2, "\7\0\0\0"sv), kOk, Variant(7)},
        {Record(16, 0, 9, "a\0b\0"sv), kOk, Variant::FromString("a")},
        {Record(12, 0, 10), kOk, Variant::FromArray({})},
        {Record(12, 1, 0), kOk, Variant()},
        {Record(15, 1, 6, "abc"), kFailure, Variant()},
        {Record(14, 1, 12, "ab"), kFailure, Variant::FromBytes("ab", 2)},
        {Record(13, 0, 11, "a"), kFailure, untouched},
        {Record(13, 1, 17, "a"), kFailure, untouched},
        {Record(13, 2, 1, "a"), kFailure, untouched},
        {Record(13, 1, 0, "a"), kFailure, untouched},
        {Record(12, 1, 6), kFailure, untouched},
        {Record(11, 1, 14), kFailure, untouched},
        {Record(14, 1, 14, "a"), kFailure, untouched},
        {Record(14, 1, 15, "ab"), kFailure, untouched},
        {Record(12, 1, 0).substr(0, 11), kFailure, untouched},
    };
    for (const auto& [record, result, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(record));
        VariantEx value = untouched;
        EXPECT_EQ(value.Deserialize(record.data(), static_cast<uint32_t>(record.size())), result);
        EXPECT_EQ(value, expected);
    }
}

template <class T> void ExpectToTakeValuesFromItself() {
    const Variant inner = Variant::FromString("a text that is long enough to be spoilt when it is freed");
    T value = inner;
    const T& same = value;
    value = same;
    value.SetArray({static_cast<const Variant*>(&value), 1});
    EXPECT_EQ(value.GetArrayItem(0, value), kOk);
    EXPECT_EQ(value, inner);
    value.SetString(value.GetString() + 2);
    EXPECT_STREQ(value.GetString(), inner.GetString() + 2);
}

TEST(Variant, TakesValuesFromItself) {
    ExpectToTakeValuesFromItself<Variant>();
    ExpectToTakeValuesFromItself<VariantEx>();
}

TEST(Variant, DamagedRecordsGiveAnErrorOrAValue) {
    Variant sound;
    sound.SetArray(OneOfEachKind());
    std::mt19937 random(1);
    GuardedVariant guarded;
    for (int round = 0; round < 5000; ++round) {
        std::string bytes = DataOf(sound);
        for (int hit = 0; hit < 4; ++hit)
            bytes[random() % bytes.size()] = static_cast<char>(random() % (hit == 0 ? 256 : 18));
        bytes.resize(1 + random() % bytes.size());
        guarded.Set(VariantKind::Array, bytes);

        Array<VariantEx> items;
        ASSERT_EQ(guarded.GetArray(items), kOk);
        ASSERT_LE(items.GetCount(), bytes.size() / 12 + 1);
        for (uint32_t index = 0; index < items.GetCount(); ++index) {
            Variant item;
            guarded.GetArrayItem(index, item);
            ASSERT_EQ(DataOf(item), DataOf(items[index]));
            items[index].ToString();
        }

        guarded.Set(VariantKind::Bytes, bytes.substr(0, 1 + round % 8));
        ASSERT_EQ(guarded.ToUInt64() & 0xFF, static_cast<uint8_t>(bytes[0]));
    }
}

TEST(VariantEx, ParsesAHeldText) {
    const auto text = [](const char* held) { return VariantEx(Variant::FromString(held)); };
    EXPECT_TRUE(text("tRUE").ToBool());
    EXPECT_FALSE(text("1").ToBool());
    EXPECT_EQ(text(" -12ab").ToInt32(), -12);
    EXPECT_EQ(text(" -12ab").ToUInt8(), 244);
    EXPECT_EQ(text("-2").ToUInt16(), 0xFFFE);
    EXPECT_EQ(text("4000000000").ToUInt32(), 4000000000u);
    EXPECT_EQ(text("-5000000000").ToInt64(), -5000000000);
    EXPECT_EQ(text("2.5").ToFloat(), 2.5f);
    EXPECT_EQ(text("none").ToDouble(), 0);
}

TEST(VariantEx, ShowsEachKindAsText) {
    const std::pair<Variant, const wchar_t*> cases[] = {
        {EmptyVariant, L"<empty>"},
        {Variant(false), L"false"},
        {Variant(int8_t{-1}), L"-1"},
        {Variant(UINT32_MAX), L"4294967295"},
        {Variant(uint64_t{255}), L"FF"},
        {Variant(2.5f), L"2.500000"},
        {Variant::FromString("\xC3\xA9"), L"\xE9"},
        {Variant::FromArray({Variant(1), Variant::FromArray({Variant::FromArray({})})}),
         L"array(2):\n  [0] 1\n  [1] array(1):\n    [0] <empty array>"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(VariantEx(value).ToString(), expected);
}

TEST(VariantEx, ShowsOnlyTheOuterLevelsOfADeeplyNestedArray) {
    constexpr uint32_t kHeaderSize = 12;
    std::string record;
    for (uint32_t depth = 12'000; depth > 0; --depth)
        record += Record(depth * kHeaderSize, 1, 16);
    VariantEx nested;
    ASSERT_EQ(nested.Deserialize(record.data(), static_cast<uint32_t>(record.size())), kOk);
    const String text = nested.ToString();
    EXPECT_TRUE(text.StartsWith(L"array(1):\n  [0] array(1):\n"));
    EXPECT_EQ(text.Right(17), L"[0] array(1): ...");
}

TEST(ParamRecords, ValuesTravelAsValueIdAndKey) {
    const Variant key = Variant::FromString("key");
    const ParamValue first[] = {{{7, key}, Variant(2.5)}};
    ParamValues batch;
    EXPECT_EQ(batch.Set(first), kOk);
    EXPECT_EQ(batch.Add(-8, {}, {}), kOk);
    EXPECT_EQ(batch.Set({}), kNoSuchEntry);
    EXPECT_EQ(batch, Variant::FromArray({Variant::FromArray({Variant(2.5), Variant(7), key}),
                                         Variant::FromArray({Variant(), Variant(-8), Variant()})}));
    ParamValue read;
    EXPECT_EQ(batch.GetEntry(0, read.value, read.descriptor.id, read.descriptor.key), kOk);
    EXPECT_EQ(read, first[0]);
}

TEST(ParamRecords, AFailedReadClearsValueAndIdAndKeepsTheKey) {
    const std::pair<Variant, Result> cases[] = {
        {ParamValues(), kNoSuchEntry},
        {Variant(1), kNoSuchEntry},
        {Variant::FromArray({Variant(1)}), kMalformedEntry},
        {Variant::FromArray({Variant::FromArray({Variant(1), Variant(2)})}), kMalformedEntry},
    };
    for (const auto& [entries, result] : cases) {
        ParamValue read{{1, Variant(2)}, Variant(3)};
        EXPECT_EQ(ParamValues(entries).GetEntry(0, read.value, read.descriptor.id, read.descriptor.key), result);
        EXPECT_EQ(read, (ParamValue{{kNoParamID, Variant(2)}, Variant()}));
    }
}

TEST(ParamRecords, RangesAndDescriptorsReadBack) {
    const ParamRange runs[] = {{10, 2}, {20, 1}};
    ParamRanges ranges;
    ranges.Set(runs);
    ParamRange range;
    EXPECT_EQ(ranges.GetEntry(1, range), kOk);
    EXPECT_EQ(range, runs[1]);
    EXPECT_EQ(ranges.GetEntry(2, range), kNoSuchEntry);
    EXPECT_EQ(range, (ParamRange{-1, 0}));

    ParamDescriptors descriptors;
    descriptors.SetFromRanges(runs);
    const auto entry = [](int32_t id, const Variant& key = {}) { return Variant::FromArray({Variant(id), key}); };
    EXPECT_EQ(descriptors, Variant::FromArray({entry(10), entry(11), entry(20)}));

    EXPECT_EQ(descriptors.SetDescriptor(5, Variant(true)), kOk);
    ParamDescriptor descriptor;
    EXPECT_EQ(descriptors.GetEntry(0, descriptor), kOk);
    EXPECT_EQ(descriptor, ParamDescriptor(5, Variant(true)));
    EXPECT_EQ(descriptors.GetEntry(1, descriptor), kNoSuchEntry);
    EXPECT_EQ(descriptor.id, kNoParamID);
}

} // namespace
} // namespace Orn::Testing
