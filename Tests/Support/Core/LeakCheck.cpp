#include "Tests/Support/Core/LeakCheck.h"

#include "Tests/Support/Core/Waiting.h"
#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/ObjectBase/RefCountedObject.h"
#include "ornframework/ObjectBase/TypeName.h"
#include "ornframework/Threading/Mutex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

namespace Orn::Testing {
namespace {

struct Register : ILifetimeObserver {
    void OnConstructed(const LRefCountedObject& object) override {
        const MutexGuard guard(mutex);
        objects.insert(&object);
    }

    void OnDestroyed(const LRefCountedObject& object) override {
        const MutexGuard guard(mutex);
        objects.erase(&object);
    }

    Mutex mutex;
    std::unordered_set<const LRefCountedObject*> objects;
};

Register& TheRegister() {
    static NoDestructor<Register> theRegister;
    return *theRegister;
}

} // namespace

LeakCheck::LeakCheck(std::vector<std::string> keptUntilExit) : mKeptUntilExit(std::move(keptUntilExit)) {
    for (std::string& name : mKeptUntilExit)
        name.insert(0, "class ");
    mKeptUntilExit.emplace_back("class Orn::LBufferT");

    const MutexGuard guard(TheRegister().mutex);
    TheRegister().objects.clear();
    LRefCountedObject::SetLifetimeObserver(&TheRegister());
}

LeakCheck::~LeakCheck() {
    if (const std::vector<std::string> leaked = GetLiveObjects(); !leaked.empty())
        ADD_FAILURE() << leaked.size() << " counted objects leaked: " << testing::PrintToString(leaked);
    LRefCountedObject::SetLifetimeObserver(nullptr);
}

std::vector<std::string> LeakCheck::GetLiveObjects() const {
    const MutexGuard guard(TheRegister().mutex);
    std::vector<std::string> names;
    for (const LRefCountedObject* object : TheRegister().objects) {
        std::string name = TypeName(typeid(*object));
        if (std::ranges::count(mKeptUntilExit, name.substr(0, name.find('<'))) == 0)
            names.push_back(std::move(name));
    }
    std::ranges::sort(names);
    return names;
}

void LeakCheck::WaitUntilClean() const {
    // What is left then is for the destructor to report.
    static_cast<void>(Eventually([this] { return GetLiveObjects().empty(); }));
}

} // namespace Orn::Testing
