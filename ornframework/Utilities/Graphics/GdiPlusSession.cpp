#include "ornframework/Utilities/Graphics/GdiPlusSession.h"

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"
#include "ornframework/Utilities/Graphics/GdiPlus.h"

namespace Orn {
namespace {

constinit int gSessionCount = 0;

} // namespace

GdiPlusSession::GdiPlusSession() {
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    // The line number is the text's own, not a place in this file.
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        ThrowIfFailed(kFailure, {"Orn::GdiPlusSession::GdiPlusSession", R"(Utilities\Graphics\GdiPlusSession)", 18});
    mToken = token;
    ++gSessionCount;
}

GdiPlusSession::~GdiPlusSession() {
    if (gSessionCount == 1)
        LBitmap::ClearCache();
    --gSessionCount;
    Gdiplus::GdiplusShutdown(mToken);
}

bool GdiPlusSession::IsRunning() {
    return gSessionCount > 0;
}

} // namespace Orn
