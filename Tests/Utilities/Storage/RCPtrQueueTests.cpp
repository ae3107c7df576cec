#include "ornframework/Utilities/Storage/RCPtrQueue.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/ThrownText.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace Orn::Testing {
namespace {

TEST(RCPtrQueue, KeepsTheOrderOfADequeWhileItWrapsAndGrows) {
    const LeakCheck leakCheck;
    RCPtrQueue<LRefCountedObject, 3> queue;
    std::deque<RCPtr<LRefCountedObject>> model;
    std::mt19937 random(1);
    for (int step = 0; step < 2000; ++step) {
        if (model.empty() || random() % 5 < 3) {
            queue.Enqueue(model.emplace_back(MakeRC<LRefCountedObject>()));
        } else {
            ASSERT_EQ(queue.Dequeue(), model.front());
            ASSERT_EQ(model.front()->GetRefCount(), 1);
            model.pop_front();
        }
        ASSERT_EQ(queue.GetCount(), model.size());
    }
}

TEST(RCPtrQueue, DequeueRaisesWhenEmpty) {
    Mutex lock;
    RCPtrQueue<LRefCountedObject, 256> queue(&lock);
    EXPECT_FALSE(queue.TryDequeue());
    EXPECT_EQ(ThrownText<std::runtime_error>([&] { queue.Dequeue(); }),
              "Runtime Error : Orn::RCPtrQueue<class Orn::LRefCountedObject,256>::Dequeue : "
              R"(utilities\Storage/RCPtrQueue : Line 104)");
}

} // namespace
} // namespace Orn::Testing
