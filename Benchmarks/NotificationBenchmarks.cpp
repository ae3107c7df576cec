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

/// Looks the name up for every notification, as the slowest caller would.
double SecondsAmongNames(int nameCount) {
    for (int i = 0; i < nameCount; ++i)
        GetNotificationID((L"NID_BENCHMARK_" + std::to_wstring(i)).c_str());
    const std::wstring name = L"NID_BENCHMARK_" + std::to_wstring(nameCount / 2);
    return SecondsThroughCenter([&] { return GetNotificationID(name.c_str()); });
}

const Figure kPostAndDrain("Notification: create, post and drain / a locked deque of functions", 6, [] {
    return RatioInTurns([] { return SecondsThroughCenter([] { return kNidIdle; }); }, SecondsThroughDeque);
});

const Figure kManyNames("Notification: among 2,000 names / among 20", 1.3, [] {
    // Names are never forgotten, so the few come first.
    const double amongFew = SecondsAmongNames(20);
    return SecondsAmongNames(2000) / amongFew;
});

} // namespace
} // namespace Orn::Benchmarks
