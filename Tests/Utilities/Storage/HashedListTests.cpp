#include "ornframework/Utilities/Storage/HashedList.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Utilities/Storage/Numbered.h"
#include "ornframework/Utilities/Storage/PurgableObjectCache.h"
#include "ornframework/Utilities/Storage/RCPtrMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace Orn::Testing {
namespace {

using Record = std::pair<int, int>;

int KeyOf(const Record& record) {
    return record.first;
}

int Itself(int number) {
    return number;
}

TEST(HashedList, AgreesWithAMapOnCollidingKeys) {
    const LeakCheck leakCheck;
    HashedList<Record, int, &KeyOf> list;
    std::map<int, int> model;
    std::mt19937 random(3);
    const Record fallback;
    for (int step = 0; step < 2000; ++step) {
        const int key = static_cast<int>(random() % 40) - 20 + static_cast<int>(random() % 2) * 0x1000;
        const Record& found = list.Get(key, fallback);
        ASSERT_TRUE(model.contains(key) ? found == (Record{key, model[key]}) : &found == &fallback) << step;
        if (step % 500 == 499) {
            list.RemoveAll();
            model.clear();
        } else if (random() % 3 == 0) {
            ASSERT_EQ(list.Remove(key), model.erase(key) == 1);
        } else {
            ASSERT_EQ(list.Add({key, step}), model.insert_or_assign(key, step).second);
        }
        ASSERT_EQ(list.GetCount(), std::ssize(model));
    }
}

TEST(RCPtrMap, KeysByIdentityAndHoldsWhatItMaps) {
    const LeakCheck leakCheck;
    RCPtrMap<LNumbered, LNumbered> map;
    const RCPtr<LNumbered> key = Numbered(1);
    EXPECT_TRUE(map.SetValue(key, Numbered(10)));
    EXPECT_FALSE(map.SetValue(key, Numbered(20)));
    EXPECT_EQ(map.GetValue(key)->number, 20);
    EXPECT_FALSE(map.GetValue(Numbered(1)));
    EXPECT_FALSE(map.GetValue(nullptr));
    EXPECT_EQ(key->GetRefCount(), 2);

    const auto pair = map.FindPair(key);
    EXPECT_TRUE(map.RemoveKey(key));
    EXPECT_FALSE(map.RemoveKey(key));
    EXPECT_FALSE(map.FindPair(key));
    EXPECT_EQ(pair->second->number, 20);
    EXPECT_EQ(pair->ToString(), key->ToString());
}

class PurgableCache : public testing::Test {
protected:
    /// Uses each key as an owner would, and answers those whose objects had to be built.
    std::string Use(std::string_view keys) {
        std::string built;
        for (const char key : keys) {
            // '0' is the default key, which slots never used have too.
            RCPtr<LNumbered>& slot = mCache.GetCachedObject(key - '0');
            if (!slot) {
                slot = Numbered(key);
                built += key;
            }
            EXPECT_EQ(slot->number, key);
        }
        return built;
    }

    LeakCheck mLeakCheck;
    PurgableObjectCache<LNumbered, int, int, &Itself> mCache{3};
};

TEST_F(PurgableCache, EvictsTheLeastRecentlyUsedHoweverOftenItWasUsed) {
    EXPECT_EQ(Use("012111102"), "012");
    EXPECT_EQ(Use("3"), "3");
    EXPECT_EQ(Use("0231"), "1");
    EXPECT_EQ(Use("2310"), "0");
}

TEST_F(PurgableCache, TakesAnUnusedSlotThenAnEmptiedOneBeforeEvicting) {
    Use("12");
    EXPECT_EQ(mCache.ReleaseCachedObject(2), kOk);
    Use("3");
    EXPECT_EQ(mCache.ReleaseCachedObject(2), kOk) << "the key keeps its slot";
    Use("4");
    EXPECT_EQ(mCache.ReleaseCachedObject(2), kNothingToDo);
    EXPECT_EQ(Use("134"), "");
}

TEST_F(PurgableCache, ResetEmptiesOneSlotAndReleaseAllEveryOne) {
    Use("12");
    EXPECT_FALSE(mCache.GetCachedObject(1, true));
    EXPECT_EQ(Use("12"), "1");
    mCache.ReleaseAll();
    EXPECT_EQ(Use("12"), "12");
}

TEST_F(PurgableCache, PurgeDropsWhatWasNotUsedSinceThePreviousOne) {
    Use("123");
    mCache.PurgeStale();
    EXPECT_EQ(Use("1"), "");
    mCache.PurgeStale();
    EXPECT_EQ(Use("123"), "2") << "3 was used last before the mark";
    EXPECT_EQ(mCache.Purge(UINT32_MAX), 0) << "a mark from before the clock wrapped";
    EXPECT_EQ(mCache.Purge(mCache.GetClock()), 2);
    EXPECT_EQ(Use("123"), "12");
}

} // namespace
} // namespace Orn::Testing
