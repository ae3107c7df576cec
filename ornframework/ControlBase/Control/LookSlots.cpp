#include "ornframework/ControlBase/Control/LookSlots.h"

#include "ornframework/ControlBase/Skin/Look.h"

#include <algorithm>

namespace Orn {

LookSlots::LookSlots() = default;

LookSlots::~LookSlots() {
    Reset(0);
}

const RCPtr<LLook>& LookSlots::Get(int index) const {
    const auto found = mLooks.find(index);
    return found == mLooks.end() ? RCPtr<LLook>::Null : found->second;
}

void LookSlots::Reset(int count, std::shared_ptr<InputBudget> budget) {
    mLooks.clear();
    mCount = count;
    mWeightCount = std::max(mWeightCount, count);
    mCharge.Reset(std::move(budget));
}

void LookSlots::Set(int index, const RCPtr<LLook>& look) {
    if (index < 0 || index >= mCount)
        return;
    if (look)
        mLooks.insert_or_assign(index, look);
    else
        mLooks.erase(index);
}

int LookSlots::Append(const RCPtr<LLook>& look) {
    // The slot is made only once the look is in, so a failure leaves the count as it was.
    if (look)
        mLooks.emplace(mCount, look);
    mWeightCount = std::max(mWeightCount, mCount + 1);
    return mCount++;
}

float LookSlots::GetWeight(int index) const {
    const auto found = mWeights.find(index);
    return found == mWeights.end() ? 0 : found->second;
}

} // namespace Orn
