#pragma once

#include <cstdint>

namespace Orn {

/// Keeps GDI+ running. Bitmaps and the GDI+ renderer need one; destroy every renderer and render context before it.
/// Bitmaps may be released later, but not used.
class GdiPlusSession {
public:
    /// Raises a "Failed Result" exception when GDI+ does not start.
    GdiPlusSession();
    GdiPlusSession(const GdiPlusSession&) = delete;
    GdiPlusSession& operator=(const GdiPlusSession&) = delete;

    /// The last session to end empties the bitmap cache first.
    ~GdiPlusSession();

    static bool IsRunning();

private:
    uintptr_t mToken = 0;
};

} // namespace Orn
