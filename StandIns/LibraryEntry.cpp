#include "ornframework/System/Win32.h"

// The runtime's own entry point, which builds the library's static objects and, at its detachment, destroys them
// and frees what it holds.
extern "C" BOOL WINAPI DllMainCRTStartup(HINSTANCE instance, DWORD reason, void* reserved);

/// The entry point of our libraries. When the process ends, the system has already ended every other thread wherever
/// it was, perhaps inside the heap or another lock, which then stays taken: freeing or locking anything at that point
/// can wait for ever. The system takes all back anyway, so then nothing is done. An unloading still cleans up.
extern "C" BOOL WINAPI LibraryEntry(HINSTANCE instance, DWORD reason, void* reserved) {
    const bool processEnds = reason == DLL_PROCESS_DETACH && reserved != nullptr;
    return processEnds || DllMainCRTStartup(instance, reason, reserved);
}
