#include "Benchmarks/Figure.h"
#include "ornframework/Notification/NotificationCenter.h"
#include "ornframework/Notification/NotificationHandler.h"
#include "ornframework/ObjectBase/ScopeExit.h"

#include <deque>
#include <mutex>

namespace Orn::Benchmarks {
namespace {

constexpr int kPostsPerDrain = 100;

class LCounter final : public LNotificationClient {
public:
    void ListenTo(const RCPtr<LNotificationDistributor>& sender, NotificationId id) {
        mHandler.AddHandler(&LCounter::OnNotification, sender, id);
    }

private:
    Result OnNotification() {
        benchmark::DoNotOptimize(++mCount);
        return kHandled;
    }

    int mCount = 0;
    LNotificationHandler<LCounter> mHandler{*this};
};

/// `getId` runs for every notification.
template <class GetId> double SecondsThroughCenter(GetId getId) {
    LNotification::SetPoolingEnabled(true);
    const ScopeExit poolingOff([] { LNotification::SetPoolingEnabled(false); });
    const auto center = LNotificationCenter::Create(L"benchmark");
    const auto counter = MakeRC<LCounter>();
    counter->ListenTo(center, getId());
    return Seconds([&] {
        for (int i = 0; i < kPostsPerDrain; ++i)
            center->CreateAndPost(getId());
        center->ProcessQueue(false);
    });
}

double SecondsThroughDeque() {
    std::mutex mutex;
    std::deque<std::function<void()>> calls;
    int count = 0;
    return Seconds([&] {
        for (int i = 0; i < kPostsPerDrain; ++i) {
            const std::scoped_lock lock(mutex);
            calls.emplace_back([&] { benchmark::DoNotOptimize(++count); });
        }
        for (int i = 0; i < kPostsPerDrain; ++i) {
            std::unique_lock lock(mutex);
            const std::function<void()> call = std::move(calls.front());
            calls.pop_front();
            lock.unlock();
            call();
        }
    });
}

/// How many times longer a notification takes when its name is looked up among `nameCount` names, as the slowest
/// caller would, than one whose id is at hand. The two take turns, so the load of the moment cancels out.
double ShareWithLookupAmongNames(int nameCount) {
    for (int i = 0; i < nameCount; ++i)
        GetNotificationID((L"NID_BENCHMARK_" + std::to_wstring(i)).c_str());
    const std::wstring name = L"NID_BENCHMARK_" + std::to_wstring(nameCount / 2);
    return RatioInTurns([&] { return SecondsThroughCenter([&] { return GetNotificationID(name.c_str()); }); },
                        [] { return SecondsThroughCenter([] { return kNidIdle; }); });
}

const Figure kPostAndDrain("Notification: create, post and drain / a locked deque of functions", 6, [] {
    return RatioInTurns([] { return SecondsThroughCenter([] { return kNidIdle; }); }, SecondsThroughDeque);
});

const Figure kManyNames("Notification: among 2,000 names / among 20", 1.3, [] {
    // Names are never forgotten, so the few come first, and the two sizes cannot take turns. Each is measured against
    // the same work without the lookup instead, which the machine slows alike.
    const double amongFew = ShareWithLookupAmongNames(20);
    return ShareWithLookupAmongNames(2000) / amongFew;
});

} // namespace
} // namespace Orn::Benchmarks
