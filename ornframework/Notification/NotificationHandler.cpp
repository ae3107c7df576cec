#include "ornframework/Notification/NotificationHandler.h"

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/ObjectBase/TypeName.h"

#include <algorithm>

namespace Orn {
namespace {

bool IsBefore(const Receivable& left, const Receivable& right) {
    if (left.distributor != right.distributor)
        return std::less<>()(left.distributor, right.distributor);
    return left.id < right.id;
}

/// `line` is the number that the text gives, not a place in any file here.
void ThrowIfLiftFailed(Result result, const std::type_info& ownerType, int line) {
    if (Succeeded(result))
        return;
    const std::string function =
        "Orn::CAutoNotificationDisabler<" + TypeName(ownerType) + ">::CAutoNotificationDisabler";
    ThrowIfFailed(result, {function, R"(ornframework\notification\NotificationHandler)", line});
}

} // namespace

NotificationBindings::NotificationBindings(LNotificationClient& client)
    : mClient(client), mNextHandler(std::exchange(client.mFirstHandler, this)) {}

NotificationBindings::~NotificationBindings() {
    mClient.mFirstHandler = mNextHandler;
}

bool NotificationBindings::HasBinding(const RCPtr<LNotificationDistributor>& distributor, NotificationId id) const {
    return Find({distributor.Get(), id}) != mBindings.end();
}

bool NotificationBindings::EraseBinding(const RCPtr<LNotificationDistributor>& distributor, NotificationId id) {
    const auto binding = Find({distributor.Get(), id});
    if (binding == mBindings.end())
        return false;
    mBindings.erase(binding);
    return true;
}

Result NotificationBindings::HandleNotification(const RCPtr<LNotificationDistributor>& sender,
                                                const RCPtr<LNotification>& notification) {
    if (!notification)
        return kNotHandled;
    // Held through the call: an operation may erase its own binding.
    const RCPtr<LOperation> operation = FindOperation({sender.Get(), notification->GetId()});
    return operation ? operation->Call(sender, notification) : kNotHandled;
}

Result NotificationBindings::Bind(const RCPtr<LOperation>& operation, const Receivable& key) {
    if (!key.id)
        return kFailure;
    if (Find(key) == mBindings.end())
        mBindings.insert(LowerBound(key), {key, operation});
    return kOk;
}

Result NotificationBindings::SubscribeAndBind(const RCPtr<LOperation>& operation,
                                              const RCPtr<LNotificationDistributor>& distributor, NotificationId id,
                                              Delivery delivery) {
    if (!distributor)
        return kInvalidArgument;
    return Bind(operation, {distributor.Get(), mClient.Subscribe(distributor, id, delivery)});
}

NotificationBindings::Position NotificationBindings::LowerBound(const Receivable& key) const {
    return std::ranges::lower_bound(mBindings, key, IsBefore, &Binding::key);
}

NotificationBindings::Position NotificationBindings::Find(const Receivable& key) const {
    const auto binding = LowerBound(key);
    return binding != mBindings.end() && binding->key == key ? binding : mBindings.end();
}

RCPtr<NotificationBindings::LOperation> NotificationBindings::FindOperation(const Receivable& key) const {
    const auto binding = Find(key);
    return binding != mBindings.end() ? binding->operation : nullptr;
}

LiftedBinding::LiftedBinding(NotificationBindings& handler, const std::type_info& ownerType,
                             const RCPtr<LNotificationDistributor>& distributor, NotificationId id)
    : mOwner(&handler.mClient), mHandler(handler), mDistributor(distributor), mId(id),
      mOperation(handler.FindOperation({distributor.Get(), id})) {
    ThrowIfLiftFailed(mOperation ? kOk : kFailure, ownerType, 247);
    ThrowIfLiftFailed(distributor ? distributor->GetClientFlags(mOwner, id, mDelivery) : kInvalidArgument, ownerType,
                      248);
    mHandler.EraseBinding(mDistributor, mId);
    mOwner->Unsubscribe(mDistributor, mId);
}

LiftedBinding::~LiftedBinding() {
    // Cannot be refused: the constructor has seen a distributor and an id.
    mHandler.SubscribeAndBind(mOperation, mDistributor, mId, mDelivery);
}

} // namespace Orn
