#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Storage/InputBudget.h"

#include <map>
#include <memory>

namespace Orn {

class LLook;

/// A control's looks by index, and the weight that each is drawn with. A skin's look list may number many more looks
/// than it sets, so only the looks that exist and the weights above 0 take room; every other slot reads as null and
/// 0. The weights outlast the looks, so there may be more weights than looks.
class LookSlots {
public:
    using Looks = std::map<int, RCPtr<LLook>>;
    using Weights = std::map<int, float>;

    LookSlots();
    LookSlots(const LookSlots&) = delete;
    LookSlots& operator=(const LookSlots&) = delete;
    /// Gives back what it holds of the budget.
    ~LookSlots();

    int GetCount() const { return mCount; }
    int GetWeightCount() const { return mWeightCount; }

    /// Null for an empty slot, and out of range.
    const RCPtr<LLook>& Get(int index) const;
    /// Empties every slot and makes `count` of them; the weights stay, and there are at least as many. Gives back what
    /// it held of the budget, and charges the next looks to `budget`, which may be null. A look list is read once but
    /// gives each control that takes it a look for every entry, so the looks of all controls share their skins'
    /// budget.
    void Reset(int count, std::shared_ptr<InputBudget> budget = nullptr);
    /// False, charging nothing, when the budget has not so much room left.
    bool Charge(uint64_t bytes) { return mCharge.Charge(bytes); }
    /// Within the count. Null empties the slot.
    void Set(int index, const RCPtr<LLook>& look);
    /// Answers the new slot's index.
    int Append(const RCPtr<LLook>& look);

    /// 0 out of range.
    float GetWeight(int index) const;
    /// Those above 0, by ascending index; the index may lie beyond the looks.
    const Weights& GetWeights() const { return mWeights; }
    /// Every index is below the weight count, and every weight above 0 and at most 1.
    void SetWeights(Weights weights) { mWeights = std::move(weights); }

    /// Those that exist, by ascending index.
    const Looks& GetLooks() const { return mLooks; }

private:
    int mCount = 0;
    Looks mLooks;
    int mWeightCount = 0;
    Weights mWeights;
    InputCharge mCharge;
};

} // namespace Orn
