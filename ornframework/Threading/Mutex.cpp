#include "ornframework/Threading/Mutex.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/System/Win32.h"

namespace Orn {
namespace {

CRITICAL_SECTION* AsSection(std::byte* storage) {
    return reinterpret_cast<CRITICAL_SECTION*>(storage);
}

} // namespace

Mutex::Mutex() {
    static_assert(sizeof mSection == sizeof(CRITICAL_SECTION));
    InitializeCriticalSection(AsSection(mSection));
}

Mutex::~Mutex() {
    DeleteCriticalSection(AsSection(mSection));
}

void Mutex::Lock() {
    EnterCriticalSection(AsSection(mSection));
}

void Mutex::Unlock() {
    LeaveCriticalSection(AsSection(mSection));
}

Mutex& GlobalLock() {
    static NoDestructor<Mutex> lock;
    return *lock;
}

} // namespace Orn
