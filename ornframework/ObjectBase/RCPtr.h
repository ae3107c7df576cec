#pragma once

#include "ornframework/ObjectBase/RefCountedObject.h"

#include <concepts>
#include <cstddef>
#include <typeinfo>
#include <utility>

namespace Orn {

namespace Detail {
[[noreturn]] void ThrowCopyIsNotA(const std::type_info& held, const std::type_info& stored);
} // namespace Detail

/// Holds one reference on a counted object and gives read-only access to it. T may be incomplete wherever no
/// pointer is copied, assigned or destroyed.
///
/// Pointers to the same object may be used on different threads; one pointer is used by one thread at a time.
/// With `std::atomic<T*>` as P each single read and write of the pointer is atomic, though no whole operation is.
template <class T, class P> class ConstRCPtr {
public:
    constexpr ConstRCPtr() = default;
    constexpr ConstRCPtr(std::nullptr_t) {}
    explicit ConstRCPtr(const T* object) : ConstRCPtr() { Acquire(const_cast<T*>(object)); }
    ConstRCPtr(const ConstRCPtr& other) : ConstRCPtr(other.Get()) {}
    ConstRCPtr(ConstRCPtr&& other) noexcept : mObject(other.Exchange(nullptr)) {}

    /// From a pointer to a derived class.
    template <class U, class Q>
    requires std::convertible_to<U*, T*> ConstRCPtr(const ConstRCPtr<U, Q>& other) : ConstRCPtr(other.Get()) {}

    /// From a pointer to any other class: null when the object is not a T.
    template <class U, class Q>
    requires(!std::convertible_to<U*, T*>) explicit ConstRCPtr(const ConstRCPtr<U, Q>& other)
        : ConstRCPtr(dynamic_cast<const T*>(other.Get())) {}

    ~ConstRCPtr() {
        // Null first: the object's teardown may come back to the holder and look at this pointer.
        if (T* const object = Exchange(nullptr))
            AsCounted(object)->Release();
    }

    /// The old object is released last, when this pointer already holds the new one.
    ConstRCPtr& operator=(const ConstRCPtr& other) {
        if (Get() != other.Get())
            *this = ConstRCPtr(other);
        return *this;
    }

    ConstRCPtr& operator=(ConstRCPtr&& other) noexcept {
        if (T* const old = Exchange(other.Exchange(nullptr)))
            AsCounted(old)->Release();
        return *this;
    }

    const T* Get() const { return mObject; }
    const T* operator->() const { return Get(); }
    const T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <class U, class Q> bool operator==(const ConstRCPtr<U, Q>& other) const { return Get() == other.Get(); }
    bool operator==(const T* object) const { return Get() == object; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    /// Replaces an object that others hold too by a copy of it. Raises a "Logic Error", and is then null, when the
    /// object's `CreateCopy` gives no T.
    void Unshare();

    /// For operations that return a pointer by reference and have none.
    static const ConstRCPtr Null;

private:
    static LRefCountedObject* AsCounted(T* object) { return object; }

    T* Exchange(T* object) {
        if constexpr (std::is_pointer_v<P>)
            return std::exchange(mObject, object);
        else
            return mObject.exchange(object);
    }

    // Called once the pointer is fully constructed, so that a failed copy gives the reference back.
    void Acquire(T* object) {
        if (!object)
            return;
        mObject = object;
        LRefCountedObject* const counted = AsCounted(object);
        counted->AddRef();
        if (!counted->IsShareable()) [[unlikely]]
            Unshare();
    }

    P mObject = nullptr;
};

/// A `ConstRCPtr` that gives modifiable access. Access never copies the object.
template <class T, class P> class RCPtr : public ConstRCPtr<T, P> {
    using Base = ConstRCPtr<T, P>;

public:
    constexpr RCPtr() = default;
    constexpr RCPtr(std::nullptr_t) {}
    explicit RCPtr(T* object) : Base(object) {}

    /// From a pointer to a derived class.
    template <class U, class Q>
    requires std::convertible_to<U*, T*> RCPtr(const RCPtr<U, Q>& other) : Base(other.Get()) {}

    /// From a pointer to any other class: null when the object is not a T.
    template <class U, class Q>
    requires(!std::convertible_to<U*, T*>) explicit RCPtr(const RCPtr<U, Q>& other)
        : Base(dynamic_cast<T*>(other.Get())) {}

    T* Get() const { return const_cast<T*>(Base::Get()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    /// For operations that return a pointer by reference and have none.
    static const RCPtr Null;
};

template <class T> RCPtr(T*) -> RCPtr<T>;

template <class T, class P> constinit const ConstRCPtr<T, P> ConstRCPtr<T, P>::Null;
template <class T, class P> constinit const RCPtr<T, P> RCPtr<T, P>::Null;

template <class T, class P> void ConstRCPtr<T, P>::Unshare() {
    T* const object = mObject;
    if (!object || AsCounted(object)->GetRefCount() < 2)
        return;
    *this = ConstRCPtr(AsCounted(object)->CreateCopy());
    if (!*this)
        Detail::ThrowCopyIsNotA(typeid(T), typeid(P));
}

/// Makes a counted object and its first holder.
template <class T, class... Arguments> RCPtr<T> MakeRC(Arguments&&... arguments) {
    return RCPtr<T>(new T(std::forward<Arguments>(arguments)...));
}

} // namespace Orn
