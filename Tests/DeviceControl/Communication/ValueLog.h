#pragma once

#include "Tests/Support/Core/Waiting.h"
#include "ornframework/Threading/Mutex.h"
#include "ornframework/Utilities/Values/ParamRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orn::Testing {

inline ParamValue Value(int32_t id, int32_t number) {
    return {ParamDescriptor(id), Variant(number)};
}

/// Collects the values that arrive on other threads.
class ValueLog {
public:
    void Add(std::span<const ParamValue> values) {
        const MutexGuard guard(mLock);
        mValues.insert(mValues.end(), values.begin(), values.end());
    }

    /// All that have arrived since the last time, once there are `count` of them.
    std::vector<ParamValue> Take(size_t count = 0) {
        EXPECT_TRUE(Eventually([&] {
            const MutexGuard guard(mLock);
            return mValues.size() >= count;
        }));
        const MutexGuard guard(mLock);
        return std::exchange(mValues, {});
    }

private:
    Mutex mLock;
    std::vector<ParamValue> mValues;
};

} // namespace Orn::Testing
