#pragma once

#include "ornframework/Notification/NotificationDistributor.h"

#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Orn {

/// The key of a binding. The distributor is an identity only; null stands for notifications without a sender.
struct Receivable {
    const LNotificationDistributor* distributor;
    NotificationId id;

    bool operator==(const Receivable&) const = default;
};

/// What an `LNotificationHandler` does whatever its owner's class. Used on the owner's thread only.
class NotificationBindings {
public:
    NotificationBindings(const NotificationBindings&) = delete;
    NotificationBindings& operator=(const NotificationBindings&) = delete;

    bool HasBinding(const RCPtr<LNotificationDistributor>& distributor, NotificationId id) const;

    /// False when there is none. The subscription stays; `LNotificationClient::RemoveHandler` ends both.
    bool EraseBinding(const RCPtr<LNotificationDistributor>& distributor, NotificationId id);

    /// The bound operation's result, or kNotHandled when nothing is bound to this sender and id.
    Result HandleNotification(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);

protected:
    class LOperation : public LRefCountedObject {
    public:
        virtual Result Call(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) = 0;
    };

    explicit NotificationBindings(LNotificationClient& client);
    ~NotificationBindings();

    Result Bind(const RCPtr<LOperation>& operation, const Receivable& key);
    Result SubscribeAndBind(const RCPtr<LOperation>& operation, const RCPtr<LNotificationDistributor>& distributor,
                            NotificationId id, Delivery delivery);

private:
    friend class LNotificationClient;
    friend class LiftedBinding;

    struct Binding {
        Receivable key;
        RCPtr<LOperation> operation;
    };

    using Position = std::vector<Binding>::const_iterator;

    Position LowerBound(const Receivable& key) const;
    Position Find(const Receivable& key) const;
    RCPtr<LOperation> FindOperation(const Receivable& key) const;

    LNotificationClient& mClient;
    /// The next in the client's chain: the handler of the nearest base class that has one.
    NotificationBindings* const mNextHandler;
    /// Sorted by key.
    std::vector<Binding> mBindings;
};

/// Binds member functions of T, an `LNotificationClient`, to the notifications of chosen senders.
///
/// Every class of a hierarchy that binds anything declares a private handler of its own, always as a plain member.
/// Members are constructed from the base to the most derived class, and by that the handlers line up in the order
/// in which `LNotificationClient::Receive` asks them.
///
///     LNotificationHandler<LDialog> mHandler{*this};
///     ...
///     mHandler.AddHandler(&LDialog::OnButtonClick, button, kNidLeftClick);
///
/// An operation takes as much as it needs, and answers kNotHandled to let the base classes' handlers have a turn:
///
///     Result OnButtonClick();
///     Result OnButtonClick(const RCPtr<LNotification>& notification);
///     Result OnButtonClick(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
template <class T> class LNotificationHandler final : public NotificationBindings {
public:
    explicit LNotificationHandler(T& owner) : NotificationBindings(owner), mOwner(owner) {}

    /// Subscribes the owner and binds the operation. An earlier binding of this distributor and id stays in place.
    /// kInvalidArgument without a distributor, kFailure for no id.
    template <class Member>
    Result AddHandler(Member operation, const RCPtr<LNotificationDistributor>& distributor, NotificationId id,
                      Delivery delivery = Delivery::Every) {
        return SubscribeAndBind(MakeRC<LMemberOperation<Member>>(mOwner, operation), distributor, id, delivery);
    }

    /// Binds the operation to notifications without a sender, as `SendNotificationToReceiver` makes them.
    /// kFailure for no id.
    template <class Member> Result AddHandler(Member operation, NotificationId id) {
        return Bind(MakeRC<LMemberOperation<Member>>(mOwner, operation), {nullptr, id});
    }

private:
    template <class Member> class LMemberOperation final : public LOperation {
    public:
        LMemberOperation(T& owner, Member member) : mOwner(owner), mMember(member) {}

        Result Call(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification) override {
            if constexpr (std::is_invocable_v<Member, T&>)
                return (mOwner.*mMember)();
            else if constexpr (std::is_invocable_v<Member, T&, const RCPtr<LNotification>&>)
                return (mOwner.*mMember)(notification);
            else
                return (mOwner.*mMember)(sender, notification);
        }

    private:
        T& mOwner;
        Member mMember;
    };

    T& mOwner;
};

/// What a `CAutoNotificationDisabler` does whatever its owner's class.
class LiftedBinding {
public:
    LiftedBinding(const LiftedBinding&) = delete;
    LiftedBinding& operator=(const LiftedBinding&) = delete;

protected:
    LiftedBinding(NotificationBindings& handler, const std::type_info& ownerType,
                  const RCPtr<LNotificationDistributor>& distributor, NotificationId id);
    ~LiftedBinding();

private:
    /// Keeps the handler alive too.
    const RCPtr<LNotificationClient> mOwner;
    NotificationBindings& mHandler;
    const RCPtr<LNotificationDistributor> mDistributor;
    const NotificationId mId;
    const RCPtr<NotificationBindings::LOperation> mOperation;
    Delivery mDelivery = Delivery::Every;
};

/// Lifts one binding and its subscription until the scope is left, so that the owner can change a sender without
/// hearing back from it. Raises a "Failed Result" when the handler has no such binding or subscription, as is the
/// case inside another such scope; where that can be, ask `HasBinding` first.
///
///     const CAutoNotificationDisabler disabler(mHandler, scrollBar, kNidValueChange);
template <class T> class [[nodiscard]] CAutoNotificationDisabler : private LiftedBinding {
public:
    CAutoNotificationDisabler(LNotificationHandler<T>& handler, const RCPtr<LNotificationDistributor>& distributor,
                              NotificationId id)
        : LiftedBinding(handler, typeid(T), distributor, id) {}
};

} // namespace Orn
