#include "Benchmarks/Figure.h"
#include "DeviceControl/Engine/RootModuleEngine.h"
#include "DeviceControl/Model/ParamCache.h"
#include "DeviceControl/Model/ParamIds.h"
#include "Tests/Support/Core/NestedArray.h"
#include "Tests/Support/Core/NotificationFixture.h"
#include "Tests/Support/DeviceControl/LibraryLocation.h"
#include "Tests/Support/DeviceControl/RemlinkControl.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <optional>
#include <random>

namespace Orn::Benchmarks {
namespace {

using namespace Testing;

/// An engine on the simulated library, with this thread as its user interface.
class SimulatedEngine {
public:
    SimulatedEngine() { mEngine->Initialize(0); }
    ~SimulatedEngine() { LNotificationCenterManager::ReleaseInstance(); }

    /// Sends a batch, and delivers notifications until its last value has been announced.
    void RoundTrip(const ParamValues& batch, const Variant& lastValue) {
        mRemlink.Send(kLocalDevice, batch);
        DeliverUntil(kNidParamModuleStateChange, [&](const RCPtr<LNotification>& notification) {
            const RCPtr<LParamChange> change = notification->GetParameterAs<LParamChange>();
            return change && change->second == lastValue;
        });
    }

    /// The worker rests once it has announced the list.
    void LetWorkerRest() {
        mEngine->SetRemoteDeviceDiscovery(true);
        DeliverUntil(kNidRemoteDeviceListChange, [](const RCPtr<LNotification>&) { return true; });
    }

    void Stop() { mEngine = nullptr; }

private:
    template <class IsLast> void DeliverUntil(NotificationId id, IsLast isLast) {
        bool done = false;
        const auto client = MakeRC<LCallbackClient>([&](const auto& notification) { done |= isLast(notification); });
        client->Subscribe(mCenter, id);
        while (!done) {
            if (!mCenter->ProcessQueue(false))
                std::this_thread::yield();
        }
    }

    LibraryLocation mLocation{L"Remlink.dll"};
    LoadedRemlink mRemlink;
    const RCPtr<LNotificationCenter> mCenter = GetApplicationNotificationCenter();
    RCPtr<LRootModuleEngine> mEngine = MakeRC<LRootModuleEngine>();
};

/// Pairs of round trips, each through the library's thread, the delivery thread and this one. Odd, so that one pair's
/// ratio is the median.
constexpr int kRoundTrips = 51;

/// Each round trip sends a batch of values that all differ from the one before, so each is announced.
double GrowthOfAnnouncing(int count) {
    SimulatedEngine engine;
    return GrowthInTurns(count, kRoundTrips, [&](int size) {
        std::vector<ParamValue> values;
        for (int index = 0; index < size; ++index)
            values.push_back({ParamDescriptor(ParamRow::kPhysicalPortsRescanInterval), Variant(index)});
        ParamValues batch;
        batch.Set(values);
        return [&engine, batch, last = values.back().value] { engine.RoundTrip(batch, last); };
    });
}

enum class KeyOrder { Ascending, Scrambled };

/// Each key arrives once.
template <KeyOrder kOrder> double SecondsToFillSlot(int count) {
    std::vector<int> keys(static_cast<size_t>(count));
    std::iota(keys.begin(), keys.end(), 0);
    if (kOrder == KeyOrder::Scrambled)
        std::ranges::shuffle(keys, std::mt19937(static_cast<uint32_t>(count)));
    return Seconds([&] {
        LParamCache cache(1);
        for (const int key : keys)
            cache.SetValue({0, Variant(key)}, Variant(key), false);
    });
}

/// Each key arrives once, in scrambled order: numbers, and as many texts, which all come after the numbers.
double SecondsToFillSlotWithTwoKinds(int count) {
    std::vector<Variant> keys;
    for (int key = 0; key < count; ++key)
        keys.push_back(key % 2 ? Variant(key) : Variant::FromString(("device " + std::to_string(key)).c_str()));
    std::ranges::shuffle(keys, std::mt19937(static_cast<uint32_t>(count)));
    return Seconds([&] {
        LParamCache cache(1);
        for (const Variant& key : keys)
            cache.SetValue({0, key}, Variant(1), false);
    });
}

/// A slot of `size` entries under even keys, sent whole, among which new keys come and go.
class SlotSentWhole {
public:
    static constexpr uint32_t kWrites = 200;

    explicit SlotSentWhole(uint32_t size) {
        std::vector<ParamValue> entries;
        for (uint32_t key = 0; key < size; ++key)
            entries.push_back({{0, Variant(static_cast<int32_t>(2 * key))}, Variant(key)});
        ParamValues list;
        list.Set(entries);
        mCache.SetValue({0, {}}, list, false);
        // The first write through a key reads the whole slot once.
        mCache.SetValue({0, Variant(-1)}, Variant(), false);

        for (uint32_t write = 0; write < kWrites; ++write)
            mNewKeys.push_back(static_cast<int32_t>(2 * (write * uint64_t{size} / kWrites) + 1));
        std::ranges::shuffle(mNewKeys, std::mt19937(size));
    }

    /// Writes the new keys and removes them again.
    double Seconds() {
        return Benchmarks::Seconds([&] {
            for (const int32_t key : mNewKeys)
                mCache.SetValue({0, Variant(key)}, Variant(1), false);
            for (const int32_t key : mNewKeys)
                mCache.SetValue({0, Variant(key)}, Variant(), false);
        });
    }

private:
    LParamCache mCache{1};
    std::vector<int32_t> mNewKeys;
};

double WritesAmongManyAgainstFew() {
    SlotSentWhole many(100'000);
    SlotSentWhole few(1'000);
    return RatioInTurns([&] { return many.Seconds(); }, [&] { return few.Seconds(); });
}

/// Two keys that differ only at the bottom, so that placing the one stored last compares them all the way down. Only
/// that is timed: making the cache and storing the other key take far longer than comparing a few hundred levels, and
/// deeper keys would pass the heap's step (see `Growth`).
double SecondsToStoreDeepKeys(int depth) {
    const Variant first = MakeNestedArray(static_cast<uint32_t>(depth), Variant(1u));
    const Variant second = MakeNestedArray(static_cast<uint32_t>(depth), Variant(2u));
    std::optional<LParamCache> cache;
    const auto storeSecond = [&] {
        cache.emplace(1);
        cache->SetValue({0, second}, Variant(2), false);
    };
    return Seconds(storeSecond, [&] { cache->SetValue({0, first}, Variant(1), false); });
}

/// Writes through a path whose lists are all new, and then again through the lists that the first write made.
double SecondsToWriteThroughPath(int length) {
    std::vector<Variant> keys;
    for (int key = 0; key < length; ++key)
        keys.emplace_back(key);
    Variant path;
    path.SetArray(keys);
    std::optional<LParamCache> cache;
    return Seconds([&] { cache.emplace(1); },
                   [&] {
                       cache->SetValue({0, path}, Variant(1), false);
                       cache->SetValue({0, path}, Variant(2), false);
                   });
}

/// Timed here: a start takes far longer than the stop, and would be repeated thousands of times.
double SecondsToStop() {
    constexpr int kRounds = 10;
    std::chrono::duration<double> total{};
    for (int round = 0; round < kRounds; ++round) {
        SimulatedEngine engine;
        engine.LetWorkerRest();
        const auto start = std::chrono::steady_clock::now();
        engine.Stop();
        total += std::chrono::steady_clock::now() - start;
    }
    return total.count() / kRounds;
}

const Figure kAnnounce("Engine: a batch of 10x the values", 15, [] { return GrowthOfAnnouncing(500); });
const Figure kFill("Parameter cache: 100,000 keys in one slot / 10,000, in ascending order", 15,
                   [] { return Growth(10'000, SecondsToFillSlot<KeyOrder::Ascending>); });
const Figure kFillScrambled("Parameter cache: 100,000 keys in one slot / 10,000, in scrambled order", 15,
                            [] { return Growth(10'000, SecondsToFillSlot<KeyOrder::Scrambled>); });
// A list whose every write went through its packed bytes would take about a hundred times as long.
const Figure kFillTwoKinds("Parameter cache: 10x the keys of two kinds in one slot", 15,
                           [] { return Growth(1'000, SecondsToFillSlotWithTwoKinds); });
// A slot that a device sends whole and then changes entry by entry: a write that copied the slot would take hundreds of
// times as long among the many.
const Figure kWritesAmongMany("Parameter cache: a write among 100,000 keys sent whole / among 1,000", 2,
                              WritesAmongManyAgainstFew);
const Figure kDeepKeys("Parameter cache: two keys nested 10x as deep", 20,
                       [] { return Growth(200, SecondsToStoreDeepKeys); });
// The longer path is as long as a key path may be, so a tenth of it would be too short for the rule of `Growth`. Each
// step of a path copies the lists below it, so the work may grow with the square of the path's length: four times.
const Figure kLongPath("Parameter cache: a key path 2x as long", 5,
                       [] { return GrowthBy(2, LParamCache::kMaxPathLength / 2, SecondsToWriteThroughPath); });
const Figure kStop("Engine: stopping while idle / the poll interval", 0.1,
                   [] { return SecondsToStop() * 1000 / LRootModuleEngine::kPollIntervalMs; });

} // namespace
} // namespace Orn::Benchmarks
