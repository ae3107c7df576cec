#pragma once

#include <utility>

namespace Orn {

/// Storage for a process-wide object. As a function-local static it is made on first use and never
/// destroyed, so it outlives every thread and every other static object that can still reach it at exit.
template <class T> class NoDestructor {
public:
    template <class... Arguments>
    explicit NoDestructor(Arguments&&... arguments) : mObject(std::forward<Arguments>(arguments)...) {}
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;
    ~NoDestructor() {} // A union's member is not destroyed.

    T& operator*() { return mObject; }
    const T& operator*() const { return mObject; }
    T* operator->() { return &mObject; }
    const T* operator->() const { return &mObject; }

private:
    union {
        T mObject;
    };
};

} // namespace Orn
