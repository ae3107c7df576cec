#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Orn {

/// The room that what is made from documents read from outside may take while it lives: 8 MiB and 100 times the
/// bytes read, as the XML parser bounds what its entities may expand to. Each route that makes much from little
/// (the looks of the skins' look lists, the menus of the string tables) has one of its own, grown by the bytes of
/// its own documents, so that one route cannot spend the room of another. One thread.
class InputBudget {
public:
    static constexpr uint64_t kBase = uint64_t{8} << 20;
    static constexpr uint64_t kPerByteRead = 100;

    uint64_t GetAllowance() const { return mAllowance; }
    uint64_t GetUsed() const { return mUsed; }
    uint64_t GetRoom() const { return mAllowance - std::min(mUsed, mAllowance); }

    /// Of a document whose makings draw on this budget.
    void AddBytesRead(uint64_t bytes) { mAllowance += kPerByteRead * bytes; }

    /// False, charging nothing, when there is not so much room left.
    bool TryCharge(uint64_t bytes);
    void GiveBack(uint64_t bytes) { mUsed -= std::min(bytes, mUsed); }

private:
    uint64_t mAllowance = kBase;
    uint64_t mUsed = 0;
};

/// What one holder has charged to a budget, given back when it goes or is reset. Without a budget every charge
/// succeeds.
class InputCharge {
public:
    InputCharge() = default;
    explicit InputCharge(std::shared_ptr<InputBudget> budget) : mBudget(std::move(budget)) {}
    InputCharge(const InputCharge&) = delete;
    InputCharge& operator=(const InputCharge&) = delete;
    ~InputCharge() { Reset(); }

    /// Gives back what it holds, and charges later bytes to `budget`.
    void Reset(std::shared_ptr<InputBudget> budget = nullptr);
    /// False, charging nothing, when the budget has not so much room left.
    bool Charge(uint64_t bytes);
    uint64_t GetCharged() const { return mCharged; }

private:
    std::shared_ptr<InputBudget> mBudget;
    uint64_t mCharged = 0;
};

} // namespace Orn
