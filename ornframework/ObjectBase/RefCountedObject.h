#pragma once

#include "ornframework/ObjectBase/Result.h"
#include "ornframework/Utilities/Text/StringFwd.h"

#include <atomic>

namespace Orn {

template <class T, class P = T*> class ConstRCPtr;
template <class T, class P = T*> class RCPtr;
class LRefCountedObject;

class IStringable {
public:
    virtual String ToString() const = 0;

protected:
    ~IStringable() = default;
};

class IUndoable : public IStringable {
public:
    virtual void Undo() = 0;

protected:
    ~IUndoable() = default;
};

/// Hears of every counted object that is made or destroyed, on the thread that does it. For finding leaks.
class ILifetimeObserver {
public:
    virtual void OnConstructed(const LRefCountedObject& object) = 0;
    virtual void OnDestroyed(const LRefCountedObject& object) = 0;

protected:
    ~ILifetimeObserver() = default;
};

/// The root of nearly every class. Derive from it virtually and hold it through `RCPtr`.
///
/// An object dies inside the release of its last reference, on whichever thread that is. Nobody owns a new one,
/// so a constructor must make no temporary smart pointer to its own object.
///
/// A reference that exists only because of the object itself (a subscription, a child's pointer to its parent)
/// is *internal*. Whoever makes or drops one reports that through `AdjustInternalReferences`. When the last
/// other reference goes, `ReleaseInternalReferences` undoes them, so that such cycles keep nothing alive.
class LRefCountedObject : public IUndoable {
public:
    LRefCountedObject();
    /// Counts and the shareable flag belong to an object's identity and are never copied.
    LRefCountedObject(const LRefCountedObject&) : LRefCountedObject() {}
    LRefCountedObject& operator=(const LRefCountedObject&) { return *this; }
    virtual ~LRefCountedObject();

    /// By default a text that names the object's type.
    String ToString() const override;

    /// By default raises a "Logic Error".
    void Undo() override;

    /// A new object of the same type and content. By default raises a "Logic Error".
    virtual RCPtr<LRefCountedObject> CreateCopy() const;

    /// Any thread. Both answer the new use count.
    int32_t AddRef() { return UseCount(++mCounts); }
    virtual int32_t Release();

    /// Drops the internal references; the releasing caller still keeps the object alive. An override ends by
    /// returning the answer of this one: kOk when only that caller's reference is left, else kFailure.
    virtual Result ReleaseInternalReferences();

    /// Any thread. Raise the count after taking the reference, and lower it before releasing the reference.
    void AdjustInternalReferences(int32_t delta) { mCounts += delta * kOneInternal; }

    int32_t GetRefCount() const { return UseCount(mCounts); }
    int32_t GetInternalRefCount() const { return InternalCount(mCounts); }

    /// A second smart pointer that takes an unshareable object gets a copy of it instead.
    /// Raises a "Runtime Error" when asked to make an object unshareable that is already shared.
    void SetUnshareable(bool unshareable);
    bool IsShareable() const { return mShareable; }

    /// Null for none. The observer must outlive every thread that can still be inside it.
    static void SetLifetimeObserver(ILifetimeObserver* observer);

private:
    static constexpr int kInternalShift = 32;
    static constexpr int64_t kOneInternal = int64_t{1} << kInternalShift;

    static int32_t UseCount(int64_t counts) { return static_cast<int32_t>(counts); }
    static int32_t InternalCount(int64_t counts) { return static_cast<int32_t>(counts >> kInternalShift); }

    void RunTeardownHook();

    /// The use count below the internal count. One word, because `Release` must see both as of the same moment:
    /// an old use count beside a new internal count can look like the last outside reference going.
    std::atomic<int64_t> mCounts = 0;
    /// Closed while the hook runs, and for good once it has succeeded.
    std::atomic<bool> mTeardownGate = false;
    bool mShareable = true;
};

} // namespace Orn
