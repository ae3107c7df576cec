#include "ornframework/Utilities/Storage/InputBudget.h"

namespace Orn {

bool InputBudget::TryCharge(uint64_t bytes) {
    if (bytes > GetRoom())
        return false;
    mUsed += bytes;
    return true;
}

void InputCharge::Reset(std::shared_ptr<InputBudget> budget) {
    if (mBudget)
        mBudget->GiveBack(mCharged);
    mCharged = 0;
    mBudget = std::move(budget);
}

bool InputCharge::Charge(uint64_t bytes) {
    if (!mBudget)
        return true;
    if (!mBudget->TryCharge(bytes))
        return false;
    mCharged += bytes;
    return true;
}

} // namespace Orn
