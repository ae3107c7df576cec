#pragma once

#include <type_traits>
#include <utility>

namespace Orn {

/// Runs an action, which must not throw, however the scope is left.
template <class Action> class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : mAction(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { mAction(); }

private:
    Action mAction;
};

/// Gives a variable a value until the scope is left, and then its previous one again.
template <class T> class [[nodiscard]] ScopedValue {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : mVariable(variable), mPrevious(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { mVariable = std::move(mPrevious); }

private:
    T& mVariable;
    T mPrevious;
};

} // namespace Orn
