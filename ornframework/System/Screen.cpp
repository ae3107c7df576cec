#include "ornframework/System/Screen.h"

#include "ornframework/System/Win32.h"

namespace Orn {

int GetScreenDotsPerInch() {
    const HDC screen = GetDC(nullptr);
    if (!screen)
        return USER_DEFAULT_SCREEN_DPI;
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dotsPerInch;
}

} // namespace Orn
