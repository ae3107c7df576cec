#pragma once

#include "ornframework/System/Win32.h"

#include <utility>

namespace Orn::Testing {

/// Replaces an entry of the program's import table. Raises `std::logic_error` when it has none for `from`.
void RedirectImport(const void* from, const void* to);

/// Leads the program's calls of a system function to `body(original, arguments...)` for as long as it lives.
/// That shows what reaches a driver, and plays a driver that this machine does not have.
template <class Body, class R, class... Arguments> class [[nodiscard]] ImportHook {
public:
    using Function = R(WINAPI*)(Arguments...);

    ImportHook(R(WINAPI* function)(Arguments...), Body body) : mOriginal(function), mBody(std::move(body)) {
        sInstance = this;
        Redirect(mOriginal, &Call);
    }

    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;
    ~ImportHook() { Redirect(&Call, mOriginal); }

private:
    static R WINAPI Call(Arguments... arguments) { return sInstance->mBody(sInstance->mOriginal, arguments...); }

    static void Redirect(Function from, Function to) {
        RedirectImport(reinterpret_cast<const void*>(from), reinterpret_cast<const void*>(to));
    }

    // One for each lambda, which has a type of its own.
    static inline ImportHook* sInstance = nullptr;

    Function mOriginal;
    Body mBody;
};

/// How often the program calls a system function during `action`.
template <class Function, class Action> int CountCalls(Function function, Action action) {
    int count = 0;
    const ImportHook hook(function, [&](auto original, auto... arguments) {
        ++count;
        return original(arguments...);
    });
    action();
    return count;
}

} // namespace Orn::Testing
