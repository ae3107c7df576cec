#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/ThrownText.h"
#include "ornframework/ObjectBase/Holder.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/ObjectBase/TaggableObject.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

namespace Orn::Testing {

/// Refers to itself internally, as an object with subscriptions does.
class LCycle : public virtual LRefCountedObject {
public:
    explicit LCycle(int& hookRuns) : mHookRuns(hookRuns), mSelf{RCPtr(this), RCPtr(this)} {
        AdjustInternalReferences(2);
    }

    Result ReleaseInternalReferences() override {
        ++mHookRuns;
        if (!holdsOn) {
            for (RCPtr<LCycle>& self : mSelf) {
                AdjustInternalReferences(-1);
                self = nullptr;
            }
        }
        return LRefCountedObject::ReleaseInternalReferences();
    }

    bool holdsOn = false;

private:
    int& mHookRuns;
    RCPtr<LCycle> mSelf[2];
};

/// Its copy is of the wrong class when `value` is 0.
struct LCopyable : virtual LRefCountedObject {
    RCPtr<LRefCountedObject> CreateCopy() const override {
        if (value == 0)
            return MakeRC<LRefCountedObject>();
        return MakeRC<LCopyable>(*this);
    }

    int value = 0;
};

namespace {

class CountedObjects : public testing::Test {
protected:
    LeakCheck mLeakCheck;
    int mHookRuns = 0;
};

TEST_F(CountedObjects, TheLastOutsideReleaseBreaksACycleOnce) {
    RCPtr<LCycle> first = MakeRC<LCycle>(mHookRuns);
    RCPtr<LCycle> second = first;
    first = nullptr;
    EXPECT_EQ(mHookRuns, 0);
    EXPECT_EQ(mLeakCheck.GetLiveObjects(), std::vector<std::string>{"class Orn::Testing::LCycle"});
    second = nullptr;
    EXPECT_EQ(mHookRuns, 1);
}

TEST_F(CountedObjects, AHookThatFailsRunsAgainAtTheNextRelease) {
    RCPtr<LCycle> holder = MakeRC<LCycle>(mHookRuns);
    LCycle* const object = holder.Get();
    object->holdsOn = true;
    holder = nullptr;
    EXPECT_EQ(object->ReleaseInternalReferences(), kFailure);

    object->holdsOn = false;
    object->AddRef();
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(mHookRuns, 3);
}

TEST_F(CountedObjects, TwoThreadsThatLetGoTogetherStillBreakTheCycle) {
    constexpr int kObjects = 20'000;
    std::vector<RCPtr<LCycle>> ours;
    std::vector<int> hookRuns(kObjects);
    for (int& runs : hookRuns)
        ours.push_back(MakeRC<LCycle>(runs));
    std::vector<RCPtr<LCycle>> theirs = ours;

    // Each spins until both have arrived. Not std::barrier: without a futex, this library's waits can miss the wake-up
    // of the last arrival and sleep for ever.
    std::atomic<int> arrived = 0;
    const auto letGo = [&](std::vector<RCPtr<LCycle>>& holders) {
        ++arrived;
        while (arrived < 2)
            std::this_thread::yield();
        holders.clear();
    };
    std::thread other(letGo, std::ref(theirs));
    letGo(ours);
    other.join();
    EXPECT_EQ(std::ranges::count(hookRuns, 1), kObjects);
}

TEST_F(CountedObjects, InternalReferencesThatComeAndGoOnAnotherThreadNeverRunTheHook) {
    const auto object = MakeRC<LCycle>(mHookRuns);
    const ScopedValue holdOn(object->holdsOn, true);
    {
        const std::jthread subscriber([&](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                object->AddRef();
                object->AdjustInternalReferences(1);
                object->AdjustInternalReferences(-1);
                object->Release();
            }
        });
        for (int i = 0; i < 3'000'000; ++i) {
            object->AddRef();
            object->Release();
        }
    }
    EXPECT_EQ(mHookRuns, 0);
}

TEST_F(CountedObjects, UnsupportedOperationsRaise) {
    const auto object = MakeRC<LRefCountedObject>();
    const auto secondHolder = object;
    EXPECT_EQ(ThrownText<std::logic_error>([&] { object->Undo(); }),
              "Logic Error : Undo() not implemented for RefCountedObject : Orn::LRefCountedObject::Undo : "
              R"(objectbase\RefCountedObject : Line 155)");
    EXPECT_EQ(ThrownText<std::logic_error>([&] { object->CreateCopy(); }),
              "Logic Error : CreateCopy() not implemented for RefCountedObject : Orn::LRefCountedObject::CreateCopy : "
              R"(objectbase\RefCountedObject : Line 273)");
    EXPECT_EQ(ThrownText<std::runtime_error>([&] { object->SetUnshareable(true); }),
              R"(Runtime Error : Orn::LRefCountedObject::SetUnshareable : ObjectBase\RefCountedObject : Line 29)");
    EXPECT_TRUE(object->IsShareable());
}

TEST_F(CountedObjects, TheDefaultTextNamesTheMostDerivedClass) {
    const std::wstring_view prefix = L"LRefCountedObject::ToString() not overridden. Returning TypeName: ";
    const RCPtr<LRefCountedObject> plain = MakeRC<LRefCountedObject>();
    const RCPtr<LRefCountedObject> holder = MakeRC<LHolder<int>>();
    EXPECT_EQ(plain->ToString(), std::wstring(prefix) + L"class Orn::LRefCountedObject");
    EXPECT_EQ(holder->ToString(), std::wstring(prefix) + L"class Orn::LHolder<int>");
}

TEST_F(CountedObjects, PointersConvertByTheObjectsRealClass) {
    const RCPtr<LRefCountedObject> object = MakeRC<LHolder<int>>(7);
    EXPECT_EQ(ConstRCPtr<LHolder<int>>(object)->GetValue(), 7);
    EXPECT_EQ(RCPtr<LHolder<bool>>(object), nullptr);
    EXPECT_EQ(RCPtr<LHolder<int>>(RCPtr<LRefCountedObject>::Null), nullptr);
    EXPECT_EQ(object->GetRefCount(), 1);
}

TEST_F(CountedObjects, AssignmentSurvivesASourceThatTheOldObjectOwns) {
    auto link = MakeRC<LTaggableObject>();
    link->SetTag(MakeRC<LTaggableObject>());
    const LTaggableObject* const next = link->GetTag().Get();
    link = link->GetTag();
    EXPECT_EQ(link, next);
    EXPECT_EQ(link->GetRefCount(), 1);
}

TEST_F(CountedObjects, ASecondHolderOfAnUnshareableObjectGetsACopy) {
    const auto first = MakeRC<LCopyable>();
    first->value = 5;
    first->SetUnshareable(true);
    const RCPtr<LCopyable, std::atomic<LCopyable*>> second = first;
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_EQ(second->value, 5);
    EXPECT_TRUE(second->IsShareable());
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(second->GetRefCount(), 1);
}

TEST_F(CountedObjects, AFailedCopyRaisesAndTakesNoReference) {
    const auto miscopied = MakeRC<LCopyable>();
    miscopied->SetUnshareable(true);
    EXPECT_EQ(ThrownText<std::logic_error>([&] { RCPtr<LCopyable, std::atomic<LCopyable*>>{miscopied}; }),
              "Logic Error : class Orn::Testing::LCopyable : Orn::ConstRCPtr<class Orn::Testing::LCopyable,"
              "struct std::atomic<class Orn::Testing::LCopyable *> >::Unshare : "
              R"(ornframework\objectbase\RefCountedObject : Line 423)");

    const auto uncopyable = MakeRC<LTaggableObject>();
    uncopyable->SetUnshareable(true);
    EXPECT_THROW(RCPtr<LTaggableObject>{uncopyable}, Exception<std::logic_error>);
    EXPECT_EQ(uncopyable->GetRefCount(), 1);
}

} // namespace
} // namespace Orn::Testing
