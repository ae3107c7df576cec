#include "ornframework/ObjectBase/RefCountedObject.h"

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/ObjectBase/TypeName.h"
#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {
namespace {

// How the exception texts raised here name the class's header and source. The name and the line number in each
// text are parts of the text, by which a user's report is looked up: they point at no place in these files and
// stay as they are when code moves.
constexpr std::string_view kHeaderFile = R"(objectbase\RefCountedObject)";
constexpr std::string_view kSourceFile = R"(ObjectBase\RefCountedObject)";

constinit std::atomic<ILifetimeObserver*> gLifetimeObserver = nullptr;

} // namespace

LRefCountedObject::LRefCountedObject() {
    if (ILifetimeObserver* const observer = gLifetimeObserver)
        observer->OnConstructed(*this);
}

LRefCountedObject::~LRefCountedObject() {
    if (ILifetimeObserver* const observer = gLifetimeObserver)
        observer->OnDestroyed(*this);
}

String LRefCountedObject::ToString() const {
    const std::string text =
        "LRefCountedObject::ToString() not overridden. Returning TypeName: " + TypeName(typeid(*this));
    return String(text.c_str());
}

void LRefCountedObject::Undo() {
    Throw<std::logic_error>({"Orn::LRefCountedObject::Undo", kHeaderFile, 155},
                            "Undo() not implemented for RefCountedObject");
}

RCPtr<LRefCountedObject> LRefCountedObject::CreateCopy() const {
    Throw<std::logic_error>({"Orn::LRefCountedObject::CreateCopy", kHeaderFile, 273},
                            "CreateCopy() not implemented for RefCountedObject");
}

int32_t LRefCountedObject::Release() {
    // Test and decrement are one step. Otherwise the last two outside holders could each count on the other to
    // run the hook, and the object would stay alive through its internal references.
    int64_t counts = mCounts;
    do {
        if (UseCount(counts) - InternalCount(counts) == 1 && UseCount(counts) > 1) {
            RunTeardownHook();
            counts = mCounts--;
            break;
        }
    } while (!mCounts.compare_exchange_weak(counts, counts - 1));

    const int32_t left = UseCount(counts) - 1;
    if (left == 0)
        delete this;
    return left;
}

void LRefCountedObject::RunTeardownHook() {
    // The releases that the hook causes on this same object find the gate closed.
    if (mTeardownGate.exchange(true))
        return;
    if (GetInternalRefCount() > 0)
        ReleaseInternalReferences();
    if (GetRefCount() != 1)
        mTeardownGate = false;
}

Result LRefCountedObject::ReleaseInternalReferences() {
    return GetInternalRefCount() == 0 && GetRefCount() == 1 ? kOk : kFailure;
}

void LRefCountedObject::SetUnshareable(bool unshareable) {
    if (unshareable && GetRefCount() > 1)
        Throw<std::runtime_error>({"Orn::LRefCountedObject::SetUnshareable", kSourceFile, 29});
    mShareable = !unshareable;
}

void LRefCountedObject::SetLifetimeObserver(ILifetimeObserver* observer) {
    gLifetimeObserver = observer;
}

} // namespace Orn
