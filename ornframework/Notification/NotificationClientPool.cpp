#include "ornframework/Notification/NotificationDistributor.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Orn {
namespace {

using ClientPool = LNotificationDistributor::LNotificationClientPool;

constexpr uint64_t kAfterEverySerial = std::numeric_limits<uint64_t>::max();

} // namespace

int ClientPool::GetCount() const {
    const MutexGuard guard(mLock);
    return static_cast<int>(mClients.size());
}

RCPtr<LNotificationClient> ClientPool::GetClient(int index) const {
    const MutexGuard guard(mLock);
    return Contains(index) ? mClients[index].client : nullptr;
}

int ClientPool::FindClient(const RCPtr<LNotificationClient>& client) const {
    const MutexGuard guard(mLock);
    int index = static_cast<int>(mClients.size()) - 1;
    while (index >= 0 && mClients[index].client != client)
        --index;
    return index;
}

template <class Select, class Call> bool ClientPool::Walk(Select select, Call call) {
    uint64_t place = kAfterEverySerial;
    for (bool more = true; more;) {
        RCPtr<LNotificationClient> client;
        {
            const MutexGuard guard(mLock);
            const int index = CountBefore(place) - 1;
            if (index < 0)
                break;
            more = index > 0;
            place = mClients[index].serial;
            client = select(mClients[index]);
        }
        if (client)
            call(*client);
    }
    return place != kAfterEverySerial;
}

Result ClientPool::DeliverToAll(const RCPtr<LNotificationDistributor>& sender,
                                const RCPtr<LNotification>& notification) {
    const bool hadClients = Walk([&](RegisteredClientInfo& entry) { return entry.Offer(notification); },
                                 [&](LNotificationClient& client) { client.Receive(sender, notification); });
    return hadClients ? kOk : kNothingToDo;
}

int ClientPool::DeliverToClient(const RCPtr<LNotificationDistributor>& sender, int index,
                                const RCPtr<LNotification>& notification) {
    uint64_t place = kAfterEverySerial;
    RCPtr<LNotificationClient> client;
    if (const MutexGuard guard(mLock); Contains(index)) {
        place = mClients[index].serial;
        client = mClients[index].Offer(notification);
    }
    if (client)
        client->Receive(sender, notification);

    const MutexGuard guard(mLock);
    return CountBefore(place);
}

void ClientPool::MarkAsLatest(const RCPtr<LNotification>& notification) {
    // Released after the lock: each may take its parameter with it.
    std::vector<RCPtr<LNotification>> outdated;
    const MutexGuard guard(mLock);
    for (RegisteredClientInfo& entry : mClients) {
        if (entry.delivery != Delivery::LatestOnly)
            continue;
        if (entry.latest)
            outdated.push_back(std::move(entry.latest));
        entry.latest = notification;
    }
}

bool ClientPool::AddClient(const RCPtr<LNotificationClient>& client, Delivery delivery) {
    const MutexGuard guard(mLock);
    if (const int index = FindClient(client); index >= 0) {
        mClients[index].delivery = delivery;
        return false;
    }
    mClients.push_back({.client = client, .latest = nullptr, .delivery = delivery, .serial = mNextSerial++});
    return true;
}

bool ClientPool::RemoveClient(const RCPtr<LNotificationClient>& client) {
    // Released after the lock, when the pool is whole again.
    RegisteredClientInfo removed{};
    const MutexGuard guard(mLock);
    const int index = FindClient(client);
    if (index < 0)
        return false;
    removed = std::move(mClients[index]);
    mClients.erase(mClients.begin() + index);
    return true;
}

bool ClientPool::GetDelivery(const RCPtr<LNotificationClient>& client, Delivery& delivery) const {
    const MutexGuard guard(mLock);
    const int index = FindClient(client);
    if (index < 0)
        return false;
    delivery = mClients[index].delivery;
    return true;
}

void ClientPool::DetachAll(const RCPtr<LNotificationDistributor>& distributor) {
    Walk([](const RegisteredClientInfo& entry) { return entry.client; },
         [&](LNotificationClient& client) { client.OnDistributorDetached(distributor, mId); });
}

bool ClientPool::Contains(int index) const {
    return index >= 0 && index < std::ssize(mClients);
}

int ClientPool::CountBefore(uint64_t serial) const {
    const auto first = std::ranges::lower_bound(mClients, serial, {}, &RegisteredClientInfo::serial);
    return static_cast<int>(first - mClients.begin());
}

RCPtr<LNotificationClient> ClientPool::RegisteredClientInfo::Offer(const RCPtr<LNotification>& notification) {
    if (delivery == Delivery::LatestOnly) {
        if (latest != notification)
            return nullptr;
        latest = nullptr;
    }
    return client;
}

} // namespace Orn
